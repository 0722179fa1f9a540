#pragma once
// The localization table as a local layer: one flat JSON file of texts per language in the asset
// folder (i18n/<code>.json). The chosen language is the table's own setting, kept in language.txt
// in the data folder rather than in the saved progress, so erasing progress keeps the language.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/services.hpp"

namespace services {

inline constexpr std::string_view kLanguageFileName = "language.txt";
inline constexpr std::string_view kDefaultLanguage = "en";

class LocalLocalization final : public Localization {
public:
    // Reads every <code>.json of i18nDir. Throws ConfigError naming the file (and the key) when en.json
    // is missing, a file is not JSON, or it is not one object of texts. languageFile empty: the
    // choice is not kept between launches.
    LocalLocalization(const std::string& i18nDir, std::string languageFile);

    // The text in the chosen language, else in English, else the key itself.
    std::string text(std::string_view key) const override;
    std::string language() const override { return m_language; }
    // A language the table does not have is refused with a log line.
    void setLanguage(std::string_view code) override;
    std::vector<std::string> languages() const override;  // English first, then by code

    using Texts = std::map<std::string, std::string, std::less<>>;
    const Texts* texts(std::string_view code) const;

private:
    std::map<std::string, Texts, std::less<>> m_tables;
    std::string m_languageFile;
    std::string m_language{kDefaultLanguage};
};

// One language table from its text: one JSON object of texts. Throws ConfigError naming the file
// (and the key) when it is not.
LocalLocalization::Texts parseLanguageTable(std::string_view text, const std::string& file);

}  // namespace services
