#pragma once
// The settings row of the local store: table "serinfo", one row, three columns addressed by
// position: server name (plain), login name and sa password (both shifted by EncodeText).
#include <filesystem>
#include <optional>
#include <string>

namespace tavrine::app {

struct SettingsRow {
    std::string server;    // column 1, plain text
    std::string login;     // column 2, "SA" encoded
    std::string password;  // column 3, encoded
};

// Creates the local store with an empty "serinfo" table (set-up and demo code only; the
// program itself never creates it). Keeps a store and table that already exist.
void createSettingsStore(const std::filesystem::path& folder);

// The stored row, or none when the table is empty. Throws LocalStoreError when the store
// or its "serinfo" table is missing.
std::optional<SettingsRow> readSettingsRow(const std::filesystem::path& folder);
// Replaces the stored row (adds it when the table is empty).
void writeSettingsRow(const std::filesystem::path& folder, const SettingsRow& row);

// The row the settings window saves: trimmed server, "SA" encoded, trimmed password encoded.
// None when the password holds a character that has no encoded form.
std::optional<SettingsRow> encodedSettings(const std::string& server, const std::string& password);
// A row whose login column is the plain text "SA"/"sa" was not written by the settings window.
bool isSetUp(const SettingsRow& row);
// The password of a stored row: DecodeText over the trimmed column 3.
std::string decodedPassword(const SettingsRow& row);

}  // namespace tavrine::app
