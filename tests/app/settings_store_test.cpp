#include <gtest/gtest.h>

#include "app/settings/LocalStore.h"
#include "app/settings/SettingsStore.h"
#include "app/settings/TextEncoding.h"
#include "support/TempFolder.h"

namespace tavrine::app {
namespace {

using testsupport::TempFolder;

TEST(SettingsStore, IsNeverCreatedByReading) {
    TempFolder folder;
    EXPECT_THROW(readSettingsRow(folder.path()), LocalStoreError);
    EXPECT_FALSE(std::filesystem::exists(folder / "pcode.db"));
}

TEST(SettingsStore, AStoreWithoutTheTableIsAnError) {
    TempFolder folder;
    LocalStore::open(folder.path(), true).execute("create table other (x text)");
    try {
        readSettingsRow(folder.path());
        FAIL() << "no error";
    } catch (const LocalStoreError& e) {
        EXPECT_NE(std::string(e.what()).find("serinfo"), std::string::npos) << e.what();
    }
}

TEST(SettingsStore, EmptyTableHasNoRow) {
    TempFolder folder;
    createSettingsStore(folder.path());
    EXPECT_EQ(readSettingsRow(folder.path()), std::nullopt);
}

TEST(SettingsStore, SavedSettingsReadBackTrimmedAndEncoded) {
    TempFolder folder;
    createSettingsStore(folder.path());
    auto row = encodedSettings("  myserver\\sql  ", "  pa;ss é  ");
    ASSERT_TRUE(row);
    writeSettingsRow(folder.path(), *row);

    auto stored = readSettingsRow(folder.path());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->server, "myserver\\sql");
    EXPECT_EQ(stored->login, EncodeText("SA", 13, 2));
    EXPECT_NE(stored->login, "SA");
    EXPECT_TRUE(isSetUp(*stored));
    EXPECT_EQ(decodedPassword(*stored), "pa;ss é");
}

TEST(SettingsStore, OneCharacterPasswordIsOneEncodedCharacter) {
    TempFolder folder;
    createSettingsStore(folder.path());
    writeSettingsRow(folder.path(), *encodedSettings("S", "x"));
    auto stored = readSettingsRow(folder.path());
    EXPECT_EQ(stored->password, "…");  // x is 0x78; 0x85 is the ellipsis
    EXPECT_EQ(decodedPassword(*stored), "x");
}

TEST(SettingsStore, SavingAgainReplacesTheOneRow) {
    TempFolder folder;
    createSettingsStore(folder.path());
    writeSettingsRow(folder.path(), *encodedSettings("first", "one"));
    writeSettingsRow(folder.path(), *encodedSettings("second", "two"));
    auto store = LocalStore::open(folder.path());
    auto rows = store.rows("select * from serinfo");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "second");
    EXPECT_EQ(decodedPassword(*readSettingsRow(folder.path())), "two");
}

TEST(SettingsStore, ColumnsAreAddressedByPosition) {
    TempFolder folder;
    LocalStore::open(folder.path(), true).execute("create table serinfo (a text, b text, c text)");
    writeSettingsRow(folder.path(), *encodedSettings("srv", "pw"));
    auto rows = LocalStore::open(folder.path()).rows("select a, b, c from serinfo");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "srv");
    EXPECT_EQ(rows[0][2], EncodeText("pw", 13, 2));
}

TEST(SettingsStore, PlainLoginColumnIsNotSetUp) {
    EXPECT_FALSE(isSetUp({"srv", "SA", "x"}));
    EXPECT_FALSE(isSetUp({"srv", "sa", "x"}));
    EXPECT_TRUE(isSetUp({"srv", EncodeText("SA", 13, 2), "x"}));
}

TEST(SettingsStore, PasswordWithoutEncodedFormIsNotSaved) {
    EXPECT_EQ(encodedSettings("srv", "abÿ"), std::nullopt);
    EXPECT_EQ(encodedSettings("srv", "abΩ"), std::nullopt);
}

}  // namespace
}  // namespace tavrine::app
