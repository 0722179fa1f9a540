/*
 * Reads JSON text into a GameConfig and throws ConfigError at the first problem. ConfigReader
 * walks a path down from the root, and its typed accessors check the node they reach before
 * converting it. The parser stores the document in the result first, since the reader only refers
 * to it, then fills promo codes, addresses, identifiers and run values in turn. Loading from disk
 * adds just the reading of the file.
 */
#include "platform/services/game_config.hpp"

#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace services {

namespace {

// Tests the scheme, in any case, and that something follows it; the rest of the address is not
// looked at.
bool isWebAddress(std::string_view s) {
    auto startsWith = [&](std::string_view prefix) {
        if (s.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// A balance is a float: past 2^24 whole gems it no longer changes by a crystal's 6 or a price, and
// a part of a gem has no meaning.
constexpr float kMostGems = 16777216;
// The limit is spelled out in this text, so it has to change together with kMostGems.
constexpr const char* kGemCount = "must be a whole number from 0 to 16777216";
// 6.5 fails because its floor is 6; NaN fails the first comparison.
bool countsGems(float gems) { return gems >= 0 && gems <= kMostGems && gems == std::floor(gems); }

}  // namespace

// Callers use the value right after their check with no else branch, so this must never return.
void ConfigReader::fail(std::string_view path, std::string_view problem) const {
    throw ConfigError(m_file + ": field \"" + std::string(path) + "\" " + std::string(problem));
}

// For "promoCodes[2].gems" the walk takes the member promoCodes, then its third element, steps
// over the dot and takes gems. The path must be well formed: a '[' needs its ']' with decimal
// digits between. An empty path gives the root. The reference points into the document and is good
// only as long as that lives unchanged.
const nlohmann::json& ConfigReader::at(std::string_view path) const {
    const nlohmann::json* node = &m_root;
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '[') {
            std::size_t close = path.find(']', i);
            std::size_t index = 0;
            for (std::size_t k = i + 1; k < close; ++k) index = index * 10 + static_cast<std::size_t>(path[k] - '0');
            // Messages name the path only as far as the walk got, so the reader of the message
            // sees which level is wrong.
            if (!node->is_array()) fail(path.substr(0, i), std::string("must be a list, not ") + node->type_name());
            if (index >= node->size()) fail(path.substr(0, close + 1), "is missing");
            node = &(*node)[index];
            i = close + 1;
        } else {
            std::size_t end = path.find_first_of(".[", i);
            if (end == std::string_view::npos) end = path.size();
            std::string name(path.substr(i, end - i));
            if (!node->is_object()) {
                // i - 1 leaves out the dot: if promoCodes[2] is not an object,
                // "promoCodes[2].gems" is reported as "promoCodes[2]".
                fail(i == 0 ? std::string_view("(top level)") : path.substr(0, i - 1),
                     std::string("must be an object, not ") + node->type_name());
            }
            auto it = node->find(name);
            if (it == node->end()) fail(path.substr(0, end), "is missing");
            node = &*it;
            i = end;
        }
        if (i < path.size() && path[i] == '.') ++i;
    }
    return *node;
}

float ConfigReader::number(std::string_view path) const {
    const nlohmann::json& v = at(path);
    if (!v.is_number()) fail(path, std::string("must be a number, not ") + v.type_name());
    // Read as a double so that the range is tested before narrowing: 1e39 is a valid double but
    // too large for a float.
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail(path, "is out of range");
    return static_cast<float>(d);
}

int ConfigReader::integer(std::string_view path) const {
    const nlohmann::json& v = at(path);
    // Goes by how the number is written: 3.0 is stored as a floating-point value and is refused,
    // though it is whole.
    if (!v.is_number_integer()) fail(path, std::string("must be a whole number, not ") + v.type_name());
    long long n = v.get<long long>();
    // Large unsigned values are compared in their own type, because as a long long they would
    // wrap: 18446744073709551615 would become -1 and pass the test below.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
        fail(path, "is out of range");
    }
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) fail(path, "is out of range");
    return static_cast<int>(n);
}

bool ConfigReader::flag(std::string_view path) const {
    const nlohmann::json& v = at(path);
    if (!v.is_boolean()) fail(path, std::string("must be true or false, not ") + v.type_name());
    return v.get<bool>();
}

std::string ConfigReader::text(std::string_view path) const {
    const nlohmann::json& v = at(path);
    if (!v.is_string()) fail(path, std::string("must be a string, not ") + v.type_name());
    return v.get<std::string>();
}

std::string ConfigReader::nonEmptyText(std::string_view path) const {
    std::string s = text(path);
    if (s.empty()) fail(path, "must not be empty");
    return s;
}

std::string ConfigReader::webAddress(std::string_view path) const {
    std::string s = text(path);
    if (!isWebAddress(s)) fail(path, "must be an http:// or https:// address");
    return s;
}

const nlohmann::json& ConfigReader::array(std::string_view path) const {
    const nlohmann::json& v = at(path);
    if (!v.is_array()) fail(path, std::string("must be a list, not ") + v.type_name());
    return v;
}

const nlohmann::json& ConfigReader::object(std::string_view path) const {
    const nlohmann::json& v = at(path);
    if (!v.is_object()) fail(path, std::string("must be an object, not ") + v.type_name());
    return v;
}

// The order is that of kGpgsIdNames, not the map's sorted order. The result of find() is used
// without a check, so gpgs must hold each of these names, as parseGameConfig makes sure; a
// GameConfig filled by hand has to do the same.
std::vector<std::string> GameConfig::achievementIds() const {
    std::vector<std::string> ids;
    for (std::string_view name : kGpgsIdNames) {
        if (name.starts_with("achievement_")) ids.push_back(gpgs.find(name)->second);
    }
    return ids;
}

std::vector<std::string> GameConfig::leaderboardIds() const {
    std::vector<std::string> ids;
    for (std::string_view name : kGpgsIdNames) {
        if (name.starts_with("leaderboard_")) ids.push_back(gpgs.find(name)->second);
    }
    return ids;
}

GameConfig parseGameConfig(std::string_view text, const std::string& file, std::span<const std::string_view> progressKeys) {
    GameConfig c;
    c.file = file;
    try {
        c.document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // also a number too large for a double
        // Parser errors are rethrown as ConfigError, so callers have one type to catch and the
        // message still names the file.
        throw ConfigError(file + ": not valid JSON (" + e.what() + ")");
    }
    if (!c.document.is_object()) throw ConfigError(file + ": the file must hold one JSON object");
    // The reader keeps a reference to c.document, which must not be replaced or moved from while r
    // is in use.
    const ConfigReader r = c.reader();

    // Promo codes, tested in this order; a code is also its flag's key, so no two may match.
    const std::size_t codes = r.array("promoCodes").size();
    std::set<std::string> seen;
    for (std::size_t i = 0; i < codes; ++i) {
        const std::string at = "promoCodes[" + std::to_string(i) + "]";
        PromoCode p;
        p.code = r.nonEmptyText(at + ".code");
        p.gems = r.number(at + ".gems");
        // Tested ahead of countsGems, which would refuse it too, to give the plainer message: -1
        // is "must not be negative", 2.5 gets the whole-number text.
        if (p.gems < 0) r.fail(at + ".gems", "must not be negative");
        if (!countsGems(p.gems)) r.fail(at + ".gems", kGemCount);
        p.unlocksSecondPlaylist = r.flag(at + ".unlocksSecondPlaylist");
        // insert() reports false for a code already seen, so the later of two equal codes is the
        // one named. The comparison is exact: codes that differ only in case are two codes.
        if (!seen.insert(p.code).second) r.fail(at + ".code", "repeats the code \"" + p.code + "\"");
        for (std::string_view key : progressKeys) {
            if (key == p.code) r.fail(at + ".code", "\"" + p.code + "\" is a key of the saved progress, which its flag would overwrite");
        }
        c.promoCodes.push_back(std::move(p));
    }

    WebAddresses& u = c.urls;
    // Each pair ties a field of c.urls to its key in the file, so a new address needs a pair here
    // as well as a member. Only the first pair spells out its type; the others take it from there.
    for (auto [field, name] : {std::pair{&u.storePage, "storePage"}, {&u.instagram, "instagram"}, {&u.twitter, "twitter"},
                               {&u.youTube, "youTube"}, {&u.developerPage, "developerPage"},
                               {&u.privacyPolicy, "privacyPolicy"}, {&u.patreon, "patreon"},
                               {&u.quorbStore, "quorbStore"}, {&u.tovikStore, "tovikStore"}, {&u.snubStore, "snubStore"}}) {
        *field = r.webAddress(std::string("urls.") + name);
    }

    // Walking the list of names, not the file's section, guarantees that the map ends up with
    // every one of them; other keys in the section are ignored.
    for (std::string_view name : kGpgsIdNames) {
        c.gpgs.emplace(std::string(name), r.nonEmptyText("gpgs." + std::string(name)));
    }

    RunConfig& run = c.run;
    // The strings are the file's own keys, so they must match its spelling letter for letter,
    // superAciveTimeCount included.
    for (auto [field, name] : {std::pair{&run.life, "life"}, {&run.lifeMax, "lifeMax"}, {&run.gem, "gem"},
                               {&run.superCDConst, "superCDConst"}, {&run.superCDValue, "superCDValue"},
                               {&run.superAciveTimeCount, "superAciveTimeCount"}}) {
        *field = r.number(std::string("run.") + name);
    }
    // The super gauge fills up to its constant and the super phase counts its time down to 0: at 0
    // either would end at once and start again, and the cut-scene would repeat for ever.
    for (auto [value, name] : {std::pair{run.superCDConst, "superCDConst"}, {run.superAciveTimeCount, "superAciveTimeCount"}}) {
        if (!(value > 0)) r.fail(std::string("run.") + name, "must be above 0");
    }
    // The run shows at most three lives and the shop lays out one cell per life it can sell.
    const auto whole = [](float v, float lo, float hi) { return v >= lo && v <= hi && v == std::floor(v); };
    // lifeMax comes first because it is the upper bound for life: with lifeMax 2, a life of 3 is
    // refused on the next line.
    if (!whole(run.lifeMax, 1, 3)) r.fail("run.lifeMax", "must be a whole number from 1 to 3");
    if (!whole(run.life, 0, run.lifeMax)) r.fail("run.life", "must be a whole number from 0 to run.lifeMax");
    if (run.gem < 0) r.fail("run.gem", "must not be negative");
    if (!countsGems(run.gem)) r.fail("run.gem", kGemCount);
    if (run.superCDValue < 0) r.fail("run.superCDValue", "must not be negative");  // the gauge would run backwards
    return c;
}

GameConfig loadGameConfig(const std::string& path, std::span<const std::string_view> progressKeys) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError(path + ": cannot read the configuration file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ConfigError(path + ": cannot read the configuration file");
    // An empty file arrives here as empty text and is refused as not valid JSON.
    return parseGameConfig(text.str(), path, progressKeys);
}

}  // namespace services
