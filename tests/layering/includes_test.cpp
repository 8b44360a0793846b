// The modules' order, kept by the sources: every #include of a project header must name a module
// the including module may use, and only the front ends include Qt, only the embedded server and
// the settings store include SQLite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each module (a folder under src/, the longest matching prefix wins) and the modules right below
// it; a module may include itself and everything below it, directly or not.
const std::map<std::string, std::set<std::string>>& allowedIncludes() {
    static const std::map<std::string, std::set<std::string>> allowed = [] {
        const std::map<std::string, std::set<std::string>> below{
            {"text", {}},
            {"sql", {"text"}},
            {"common", {"sql"}},
            {"xls", {"text"}},
            {"forms", {"text"}},
            {"db", {"sql", "common"}},
            {"reports/engine", {"common", "forms"}},
            {"app", {"reports/engine", "db"}},
            {"cycle", {"app", "xls"}},
            {"exchange", {"cycle"}},
            {"reports", {"cycle"}},  // the report windows
            {"catalogue", {"reports", "exchange"}},
            {"sibling", {"catalogue"}},
            {"ui", {"catalogue"}},
            {"cli", {"ui", "sibling"}},
        };
        std::map<std::string, std::set<std::string>> closure;
        for (const auto& [module, _] : below) {
            std::set<std::string> reach{module};
            std::vector<std::string> todo{module};
            while (!todo.empty()) {
                const std::string next = todo.back();
                todo.pop_back();
                for (const auto& lower : below.at(next))
                    if (reach.insert(lower).second) todo.push_back(lower);
            }
            closure[module] = reach;
        }
        return closure;
    }();
    return allowed;
}

// The module a path under src/ belongs to ("reports/engine/ReportWriter.h" -> "reports/engine").
std::string moduleOf(const std::string& path) {
    std::string best;
    for (const auto& [module, _] : allowedIncludes())
        if (path.rfind(module + "/", 0) == 0 && module.size() > best.size()) best = module;
    return best;
}

bool qtHeader(const std::string& header) {
    return std::regex_match(header, std::regex(R"(Q[A-Za-z]+(\.h)?|Qt[A-Za-z]+/.*)"));
}

struct Include {
    std::string file;  // relative to src/
    std::string header;
    bool project;  // "..." rather than <...>
};

std::vector<Include> includesOf(const fs::path& src) {
    std::vector<Include> all;
    const std::regex line(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        for (std::string text; std::getline(in, text);) {
            std::smatch m;
            if (std::regex_search(text, m, line)) all.push_back({relative, m[2], m[1] == "\""});
        }
    }
    return all;
}

fs::path sourceFolder() { return fs::path(TAVRINE_SOURCE_DIR) / "src"; }

TEST(Layering, ProjectHeadersComeOnlyFromModulesBelow) {
    std::vector<std::string> broken;
    for (const auto& include : includesOf(sourceFolder())) {
        if (!include.project) continue;
        const std::string from = moduleOf(include.file);
        const std::string to = moduleOf(include.header);
        ASSERT_FALSE(from.empty()) << include.file << " is in no module";
        if (to.empty()) {
            broken.push_back(include.file + " includes \"" + include.header + "\", which is in no module");
        } else if (!allowedIncludes().at(from).contains(to)) {
            broken.push_back(include.file + " (" + from + ") includes " + include.header + " (" + to + ")");
        }
    }
    EXPECT_TRUE(broken.empty()) << [&] {
        std::string text;
        for (const auto& b : broken) text += b + "\n";
        return text;
    }();
}

TEST(Layering, QtOnlyInTheFrontEndsSqliteOnlyInTheEmbeddedServerAndSettingsStore) {
    for (const auto& include : includesOf(sourceFolder())) {
        if (include.project) continue;
        const std::string module = moduleOf(include.file);
        if (qtHeader(include.header)) {
            EXPECT_TRUE(module == "ui" || module == "cli") << include.file << " includes <" << include.header << ">";
        }
        if (include.header == "sqlite3.h") {
            EXPECT_TRUE(include.file.rfind("sql/embedded/", 0) == 0 || include.file.rfind("app/settings/Local", 0) == 0)
                << include.file << " includes <sqlite3.h>";
        }
    }
}

TEST(Layering, TheCheckSeesViolations) {
    EXPECT_EQ(moduleOf("reports/engine/ReportWriter.h"), "reports/engine");
    EXPECT_EQ(moduleOf("reports/processing/FrmLedger.h"), "reports");
    EXPECT_FALSE(allowedIncludes().at("app").contains("ui"));
    EXPECT_FALSE(allowedIncludes().at("reports/engine").contains("app"));
    EXPECT_TRUE(allowedIncludes().at("cli").contains("sql"));
    EXPECT_FALSE(allowedIncludes().at("xls").contains("sql"));
    EXPECT_FALSE(allowedIncludes().at("text").contains("sql"));
    EXPECT_FALSE(allowedIncludes().at("sql").contains("common"));
    EXPECT_TRUE(allowedIncludes().at("common").contains("text"));
    EXPECT_TRUE(allowedIncludes().at("forms").contains("text"));
    EXPECT_TRUE(qtHeader("QApplication"));
    EXPECT_TRUE(qtHeader("QtCore/QString"));
    EXPECT_FALSE(qtHeader("sqlite3.h"));
}

}  // namespace
