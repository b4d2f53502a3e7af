// Reading, checking, showing and storing the settings of a new online game.
#include "server/game/new_game_options.h"

#include "base/errors.h"
#include "base/text_encoding.h"
#include "server/game/request_refused.h"

#include <array>
#include <charconv>
#include <map>

namespace corvane {
namespace {

// The request carries 19 fields. Index 5, between the five leading fields and the 13 trailing
// ones, is the password slot, which the static_assert below pins.
constexpr int kFieldCount = 19;
constexpr int kLeadingFields = 5;   // name, battlefield, max, min, type
constexpr int kTrailingFields = 13; // hours ... last air
static_assert(kLeadingFields + 1 + kTrailingFields == kFieldCount, "the password lies between");
constexpr std::size_t kMaxNameLength = 32;
constexpr std::size_t kMaxBattlefieldLength = 15;
constexpr std::size_t kMaxPasswordLength = 8;

// The client's own texts where its sheet checks the same thing.
constexpr const char* kFillEveryField = "Sie müssen alle Felder ausfüllen um fortzufahren";
constexpr const char* kOnlyLetters = "Sie dürfen nur Zahlen oder Buchstaben in dieses Feld eintragen.";
constexpr const char* kHoursRange =
    "Der maximale Abstand zwischen zwei Zügen muß zwischen 8 und 72 Stunden liegen!";
constexpr const char* kPlayersRange = "Die Zahl der Spieler muß zwischen 2 und 10 liegen!";
constexpr const char* kHintText = "Benutze den Knopf ->";
// Invented for the server: the sheet lets none of these through.
constexpr const char* kNameTooLong = "Der Name des Spiels darf höchstens 32 Zeichen lang sein.";
constexpr const char* kBadBattlefield = "Bitte wählen Sie ein Schlachtfeld aus der Liste.";
constexpr const char* kBadPassword = "Das Passwort darf höchstens 8 Zeichen lang sein.";
constexpr const char* kBadSetting = "Die Einstellungen für das neue Spiel sind ungültig.";
constexpr const char* kBothWeekendRules =
    "\"Keine Züge am Wochenende\" und \"Nur am Wochenende\" schließen sich aus.";
constexpr const char* kBadTechnologyLimit = "Die Begrenzung der Technologie ist ungültig.";

// Every rejection of a request leaves through this throw. DecodeOptions catches RequestRefused
// from CheckNewGameOptions and turns it into a FormatError.
[[noreturn]] void Refuse(const std::string& text) {
    throw RequestRefused(text);
}

// Strips only plain spaces, so "  Alpha " becomes "Alpha". Tabs and other control bytes stay and
// are caught later by HasControlCharacter where it is called.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// A letter of the Windows-1252 code page.
bool IsLetter(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
        return true;
    default:
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

// Counts bytes below 0x20 and 0x7F as control characters. Bytes from 0x80 upward pass, since text
// is Windows-1252.
bool HasControlCharacter(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

// A file name without folders, wildcards or a leading dot: the lead's map lookup may trust it.
bool IsPlainFileName(std::string_view s) {
    // An empty name or one starting with a dot (such as "..") is refused before any character
    // search. Separators, drive colons, wildcards, quotes and ';' are refused after it.
    if (s.empty() || s.front() == '.' || HasControlCharacter(s))
        return false;
    return s.find_first_of("/\\:*?\"<>|;") == std::string_view::npos;
}

// from_chars skips no spaces and takes no '+', so " 5" and "+5" are refused like "abc". Trailing
// bytes such as "5x" leave end short of the field's end, and an overflowing number sets ec. Every
// failure shows the same "fill every field" text.
int Number(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        Refuse(kFillEveryField);
    return v;
}

// Only 0 and 1 are valid flag values. Anything else, such as 2, is a malformed setting rather than
// an empty field.
bool Flag(int v) {
    if (v != 0 && v != 1)
        Refuse(kBadSetting);
    return v == 1;
}

// Removes one trailing " (Pwd!)" only. A name ending in two marks keeps the first.
std::string_view BaseName(std::string_view name) {
    return name.ends_with(kPrivateMark) ? name.substr(0, name.size() - kPrivateMark.size()) : name;
}

// The length limits apply to the name without its mark and outer spaces. "A (Pwd!)" has a one-byte
// base and is refused as empty. The allowed bytes are letters per IsLetter, spaces and
// apostrophes.
void CheckName(std::string_view name) {
    const std::string_view base = Trim(BaseName(name));
    if (base.size() < 2)
        Refuse(kFillEveryField);
    if (base.size() > kMaxNameLength)
        Refuse(kNameTooLong);
    for (unsigned char c : base)
        if (!IsLetter(c) && c != ' ' && c != '\'')
            Refuse(kOnlyLetters);
}

// The text must hold "%d", since replace is given the position find returns. Only the first
// occurrence is replaced.
std::string Fill(std::string_view text, int n) {
    std::string s(text);
    s.replace(s.find("%d"), 2, std::to_string(n));
    return s;
}

} // namespace

bool NewGameOptions::Private() const {
    return std::string_view(name).ends_with(kPrivateMark);
}

// In an alliance game maxPlayers counts alliances and minPlayers counts players per alliance. For
// example, 3 alliances of 2 give 6.
int NewGameOptions::Capacity() const {
    return style == 1 ? maxPlayers * minPlayers : maxPlayers;
}

// The first failing rule decides the refusal text. Order therefore matters to what the client
// sees.
void CheckNewGameOptions(const NewGameOptions& o) {
    CheckName(o.name);
    const std::string_view battlefield = Trim(o.battlefield);
    if (battlefield.size() < 2 || battlefield == kHintText || battlefield.size() > kMaxBattlefieldLength ||
        !IsPlainFileName(battlefield))
        Refuse(kBadBattlefield);
    if (o.minPlayers < 2 || o.minPlayers > 10 || o.maxPlayers < 2 || o.maxPlayers > 10)
        Refuse(kPlayersRange);
    // An alliance game may have max below min. 4 alliances of 3 gives 12 and is refused as "Ein
    // solches Spiel benötigt 12 Spieler!". A style other than 0 or 1 takes the else branch here
    // and is refused by the next check.
    if (o.style == 1) {
        if (o.Capacity() > 10)
            Refuse(Fill("Ein solches Spiel benötigt %d Spieler!", o.Capacity()));
    } else if (o.maxPlayers < o.minPlayers) {
        Refuse(kFillEveryField);
    }
    if ((o.type != 0 && o.type != 1) || (o.style != 0 && o.style != 1) || o.whoMayJoin < 0 ||
        o.whoMayJoin > 2)
        Refuse(kBadSetting);
    if (o.hours < 8 || o.hours > 72)
        Refuse(kHoursRange);
    if (o.noWeekendTurns && o.weekendsOnly)
        Refuse(kBothWeekendRules);
    // The three ranges share their edges (29, 35). The top of each range is the default, and
    // SpecialSettingLines shows no limit for it.
    if (o.lastGround < 16 || o.lastGround > 29 || o.lastNavy < 29 || o.lastNavy > 35 || o.lastAir < 35 ||
        o.lastAir > 43)
        Refuse(kBadTechnologyLimit);
}

// For "G,M,6,2,1,a,b,18,0,0,0,0,0,0,0,0,29,35,43", the left loop takes G, M, 6, 2 and 1. The right
// loop fills indices 18 down to 6. The leftover "a,b" becomes the password.
NewGameOptions ParseNewGameRequest(std::string_view fields) {
    std::array<std::string_view, kFieldCount> f;
    std::string_view rest = fields;
    for (int i = 0; i < kLeadingFields; ++i) {
        const auto comma = rest.find(',');
        if (comma == std::string_view::npos)
            Refuse(kFillEveryField);
        f[static_cast<std::size_t>(i)] = rest.substr(0, comma);
        rest.remove_prefix(comma + 1);
    }
    // rfind from the right means a comma inside the password never shifts the trailing numbers.
    for (int i = kFieldCount - 1; i > kLeadingFields; --i) {
        const auto comma = rest.rfind(',');
        if (comma == std::string_view::npos)
            Refuse(kFillEveryField);
        f[static_cast<std::size_t>(i)] = rest.substr(comma + 1);
        rest = rest.substr(0, comma);
    }
    f[kLeadingFields] = rest;

    NewGameOptions o;
    // Any mark the client sent is dropped here. It is added back below only when the password is
    // not "None".
    o.name = std::string(Trim(BaseName(Trim(f[0]))));
    o.battlefield = std::string(Trim(f[1]));
    o.maxPlayers = Number(f[2]);
    o.minPlayers = Number(f[3]);
    o.type = Number(f[4]);
    // The password is taken untrimmed, so its spaces count toward the 8-byte limit.
    o.password = std::string(f[5]);
    o.hours = Number(f[6]);
    o.style = Number(f[7]);
    o.factoriesOff = Flag(Number(f[8]));
    o.whoMayJoin = Number(f[9]);
    o.noWeekendTurns = Flag(Number(f[10]));
    o.noTechTransfer = Flag(Number(f[11]));
    o.noPeace = Flag(Number(f[12]));
    o.noTreasures = Flag(Number(f[13]));
    o.weekendsOnly = Flag(Number(f[14]));
    o.noDoubleTurn = Flag(Number(f[15]));
    o.lastGround = Number(f[16]);
    o.lastNavy = Number(f[17]);
    o.lastAir = Number(f[18]);

    // An empty password is refused. "None" passes as an ordinary 4-byte password and marks the
    // game open.
    if (o.password.empty() || o.password.size() > kMaxPasswordLength || HasControlCharacter(o.password))
        Refuse(kBadPassword);
    // The sheet leaves the box ticked when the style changes back; technology passes only between allies.
    if (o.style != 1)
        o.noTechTransfer = false;
    // The mark is appended before the check. CheckName strips it again, so the 32-byte limit never
    // counts " (Pwd!)".
    if (o.password != kNoPassword)
        o.name += kPrivateMark;
    CheckNewGameOptions(o);
    return o;
}

// Quick games always name their hours (hours 18 gives "Quick18"). A classic game gives "Double" at
// 12 hours, "Classic" at 24, and "Classic48" at 48.
std::string TypeText(const NewGameOptions& o) {
    if (o.type == 1)
        return "Quick" + std::to_string(o.hours);
    if (o.hours == 12)
        return "Double";
    return o.hours == 24 ? "Classic" : "Classic" + std::to_string(o.hours);
}

std::vector<std::string> SpecialSettingLines(const NewGameOptions& o,
                                             const std::vector<std::string>& unitNames) {
    // Invented for the details: the lines name the settings as the creation sheet does.
    auto unit = [&](int type) {
        // An out-of-range type, or an empty name list, falls back to "Typ " and the number.
        if (type >= 0 && static_cast<std::size_t>(type) < unitNames.size())
            return Cp1252ToUtf8(unitNames[static_cast<std::size_t>(type)]);
        return "Typ " + std::to_string(type);
    };
    std::vector<std::string> lines;
    if (o.Private())
        lines.push_back("Privates Spiel (mit Passwort)");
    if (o.whoMayJoin == 1)
        lines.push_back("Nur Spieler mit dem Rang des Gründers oder darüber");
    if (o.whoMayJoin == 2)
        lines.push_back("Nur Spieler mit dem Rang des Gründers oder darunter");
    if (o.noWeekendTurns)
        lines.push_back("Keine Züge am Wochenende");
    if (o.weekendsOnly)
        lines.push_back("Züge nur am Wochenende");
    if (o.noDoubleTurn)
        lines.push_back("Kein Doppelzug");
    if (o.factoriesOff)
        lines.push_back("Keine Waffenfabriken");
    if (o.noTechTransfer)
        lines.push_back("Kein Technologie-Transfer");
    if (o.noPeace)
        lines.push_back("Keine Friedensverträge");
    if (o.noTreasures)
        lines.push_back("Keine Schätze in den Wracks");
    // Each limit line appears only below its range's top. The navy and air lows (29 and 35) mean
    // none of that branch at all, shown as "Keine".
    if (o.lastGround < 29)
        lines.push_back("Letzte Heereseinheit: " + unit(o.lastGround));
    if (o.lastNavy < 35)
        lines.push_back("Letzte Marineeinheit: " +
                        (o.lastNavy == 29 ? std::string("Keine") : unit(o.lastNavy)));
    if (o.lastAir < 43)
        lines.push_back("Letzte Lufteinheit: " + (o.lastAir == 35 ? std::string("Keine") : unit(o.lastAir)));
    return lines;
}

// One "key=value" line per setting; the names and battlefields hold no line breaks.
std::string EncodeOptions(const NewGameOptions& o) {
    // The version line goes first. DecodeOptions refuses any text whose "options" value is not
    // "1".
    std::string s = "options=1\n";
    auto put = [&](const char* key, const std::string& value) { s += std::string(key) + "=" + value + "\n"; };
    auto num = [&](const char* key, int value) { put(key, std::to_string(value)); };
    put("name", o.name);
    put("battlefield", o.battlefield);
    num("max", o.maxPlayers);
    num("min", o.minPlayers);
    num("type", o.type);
    num("hours", o.hours);
    num("style", o.style);
    // The bool fields are stored as 0 or 1 through the int overload. The flag reader in
    // DecodeOptions accepts exactly these.
    num("factoriesOff", o.factoriesOff);
    num("whoMayJoin", o.whoMayJoin);
    num("noWeekendTurns", o.noWeekendTurns);
    num("noTechTransfer", o.noTechTransfer);
    num("noPeace", o.noPeace);
    num("noTreasures", o.noTreasures);
    num("weekendsOnly", o.weekendsOnly);
    num("noDoubleTurn", o.noDoubleTurn);
    num("lastGround", o.lastGround);
    num("lastNavy", o.lastNavy);
    num("lastAir", o.lastAir);
    return s;
}

// Each line must end with '\n', so text cut off mid-line is refused. A line splits at its first
// '=', so a value may itself hold '='. A key seen twice fails emplace and counts as damage.
NewGameOptions DecodeOptions(std::string_view text) {
    std::map<std::string, std::string, std::less<>> values;
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos)
            throw FormatError("Game options: unfinished line");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const auto eq = line.find('=');
        if (eq == std::string_view::npos || !values.emplace(line.substr(0, eq), line.substr(eq + 1)).second)
            throw FormatError("Game options: damaged line");
    }
    // A missing key throws with the key's name instead of yielding an empty value.
    auto get = [&](const char* key) -> const std::string& {
        const auto it = values.find(key);
        if (it == values.end())
            throw FormatError(std::string("Game options: no ") + key);
        return it->second;
    };
    auto num = [&](const char* key) {
        const std::string& v = get(key);
        int n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (v.empty() || ec != std::errc() || end != v.data() + v.size())
            throw FormatError(std::string("Game options: bad ") + key);
        return n;
    };
    auto flag = [&](const char* key) {
        const int n = num(key);
        if (n != 0 && n != 1)
            throw FormatError(std::string("Game options: bad ") + key);
        return n == 1;
    };
    if (get("options") != "1")
        throw FormatError("Game options: unknown version");
    NewGameOptions o;
    o.name = get("name");
    o.battlefield = get("battlefield");
    o.maxPlayers = num("max");
    o.minPlayers = num("min");
    o.type = num("type");
    o.hours = num("hours");
    o.style = num("style");
    o.factoriesOff = flag("factoriesOff");
    o.whoMayJoin = num("whoMayJoin");
    o.noWeekendTurns = flag("noWeekendTurns");
    o.noTechTransfer = flag("noTechTransfer");
    o.noPeace = flag("noPeace");
    o.noTreasures = flag("noTreasures");
    o.weekendsOnly = flag("weekendsOnly");
    o.noDoubleTurn = flag("noDoubleTurn");
    o.lastGround = num("lastGround");
    o.lastNavy = num("lastNavy");
    o.lastAir = num("lastAir");
    // 19 keys are the 18 settings plus "options". Reaching this point means all of them were
    // found, so a larger map holds unknown keys.
    if (values.size() != 19)
        throw FormatError("Game options: unknown settings");
    // The password comes back from the name's mark: empty for a private game, "None" for an open
    // one. CheckNewGameOptions never looks at it.
    o.password = o.Private() ? std::string() : std::string(kNoPassword);
    // Stored settings break the same rules as a request would. The refusal is reported as damage,
    // so callers of DecodeOptions see only FormatError.
    try {
        CheckNewGameOptions(o);
    } catch (const RequestRefused&) {
        throw FormatError("Game options: a setting out of range");
    }
    return o;
}

} // namespace corvane
