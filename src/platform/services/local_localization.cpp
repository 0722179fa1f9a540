/*
 * Loads the language tables of one folder into memory and answers text lookups from them. The
 * constructor reads the tables first, insists on English, logs the gaps of the others, and only
 * then restores the saved choice, since that choice is checked against the loaded tables. Lookups
 * and language changes both go through texts(). The rule that holds it together is that m_language
 * names a loaded table: it starts as English and changes only after a lookup has succeeded.
 */
#include "platform/services/local_localization.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/log.hpp"
#include "platform/store/data_folder.hpp"
#include "platform/services/game_config.hpp"
#include "platform/services/json_file.hpp"

namespace services {
namespace fs = std::filesystem;

namespace {

// Reads the file whole and in binary, so the parser gets the bytes unchanged. The path travels
// along so that a parse error can name the file.
LocalLocalization::Texts readTable(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ConfigError(file.string() + ": cannot read the language file");
    std::ostringstream text;
    text << in.rdbuf();
    return parseLanguageTable(text.str(), file.string());
}

}  // namespace

// An empty file is refused as invalid JSON, while an empty object gives a table with no texts. One
// bad value refuses the whole file: {"a": 1} ends in a ConfigError that names key a and the type
// number.
LocalLocalization::Texts parseLanguageTable(std::string_view text, const std::string& file) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // also a number too large for a double
        throw ConfigError(file + ": not valid JSON (" + e.what() + ")");
    }
    if (!j.is_object()) throw ConfigError(file + ": the file must hold one JSON object of texts");
    LocalLocalization::Texts texts;
    for (const auto& [key, value] : j.items()) {
        if (!value.is_string()) {
            throw ConfigError(file + ": field \"" + key + "\" must be a string, not " + value.type_name());
        }
        texts.emplace(key, value.get<std::string>());
    }
    return texts;
}

LocalLocalization::LocalLocalization(const std::string& i18nDir, std::string languageFile) : m_languageFile(std::move(languageFile)) {
    std::error_code ec;
    // With ec passed in, a folder that cannot be opened gives an empty loop instead of an
    // exception; the check for English below then reports it with the system's message.
    for (const fs::directory_entry& entry : fs::directory_iterator(i18nDir, ec)) {
        if (entry.path().extension() != ".json") continue;
        // The file name without its extension is the language code: de.json becomes "de".
        m_tables.emplace(entry.path().stem().string(), readTable(entry.path()));
    }
    if (m_tables.find(kDefaultLanguage) == m_tables.end()) {
        throw ConfigError((fs::path(i18nDir) / "en.json").string() + ": cannot read the language file" +
                          (ec ? " (" + ec.message() + ")" : std::string()));
    }
    // A text missing from a language shows in English; say so once per file.
    const Texts& english = m_tables.find(kDefaultLanguage)->second;
    for (const auto& [code, table] : m_tables) {
        std::size_t missing = 0;
        // Counts English keys the table lacks; extra keys in the table are not counted. With
        // English a, b, c and a table holding a, d the result is 2. English compared with itself
        // gives 0 and so logs nothing.
        for (const auto& [key, text] : english) missing += table.find(key) == table.end() ? 1 : 0;
        if (missing > 0) eng::log("i18n: " + code + ".json lacks " + std::to_string(missing) + " texts; they show in English");
    }

    if (m_languageFile.empty()) return;
    std::ifstream in(m_languageFile);
    if (!in) return;  // no choice made yet
    std::string chosen;
    std::getline(in, chosen);
    while (!chosen.empty() && std::isspace(static_cast<unsigned char>(chosen.back()))) chosen.pop_back();
    // Only a code with a loaded table is accepted. Otherwise m_language keeps its initial English,
    // and the file is left as it is until the next setLanguage().
    if (m_tables.find(chosen) != m_tables.end()) {
        m_language = chosen;
    } else {
        // The file may hold anything: the line shows at most 40 bytes of it, each one the terminal
        // cannot show plainly as '?'.
        std::string shown = chosen.substr(0, 40);
        for (char& c : shown)
            if (c < 0x20 || c > 0x7e) c = '?';
        eng::log("i18n: the saved language \"" + shown + "\" is not in the table; using English");
    }
}

// Returns null for an unknown code. The tables do not change after construction, so a returned
// pointer holds for as long as this object lives.
const LocalLocalization::Texts* LocalLocalization::texts(std::string_view code) const {
    auto it = m_tables.find(code);
    return it == m_tables.end() ? nullptr : &it->second;
}

// Tries the chosen table, then English. A key present with an empty text counts as found, so the
// empty text is returned and English is not asked.
std::string LocalLocalization::text(std::string_view key) const {
    for (std::string_view code : {std::string_view(m_language), kDefaultLanguage}) {
        if (const Texts* t = texts(code)) {
            if (auto it = t->find(key); it != t->end()) return it->second;
        }
    }
    return std::string(key);
}

void LocalLocalization::setLanguage(std::string_view code) {
    if (!texts(code)) {
        eng::log("i18n: no language \"" + std::string(code.substr(0, 40)) + "\"; keeping " + m_language);
        return;
    }
    // Set before the write, so the new language applies even when it cannot be saved.
    m_language = std::string(code);
    if (!m_languageFile.empty() && !files::writeWhole(m_languageFile, m_language + "\n") &&
        store::dataFolderTrouble(m_languageFile) == store::FolderTrouble::None) {  // else it was said once for the whole folder
        eng::log("i18n: cannot write " + m_languageFile + "; the language holds for this launch only");
    }
}

std::vector<std::string> LocalLocalization::languages() const {
    // English is put in front by hand and skipped in the loop; the map supplies the rest in code
    // order. Tables de, en, fr come out as en, de, fr.
    std::vector<std::string> codes{std::string(kDefaultLanguage)};
    for (const auto& [code, table] : m_tables) {
        if (code != kDefaultLanguage) codes.push_back(code);
    }
    return codes;
}

}  // namespace services
