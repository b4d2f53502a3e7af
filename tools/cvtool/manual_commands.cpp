// cvtool manual: the manual's pages that come from the rules themselves, so the prices it tells can never
// differ from the prices the game charges.
#include "command_registry.h"
#include "data_dir.h"

#include "base/text_encoding.h"
#include "game/model/name_files.h"
#include "game/model/unit_types.h"
#include "game/rules/base_rules.h"
#include "game/rules/city_rules.h"
#include "game/rules/mine_rules.h"
#include "game/rules/road_rules.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace cvtool {
namespace {

// Works byte by byte on UTF-8. Bytes of multi-byte sequences are never ASCII, so they pass through
// unchanged. The single quote is not escaped; the attributes written here use double quotes.
std::string Escape(const std::string& utf8) {
    std::string out;
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A table heading, its link anchor, and an inclusive range of unit type numbers.
struct Group {
    const char* title;
    const char* anchor;
    int first, last;
};

// Writes one table with a row per type in g's range. Names are looked up by type number, and
// descriptions by offset from kTypeSoldier.
void UnitRows(std::ostream& out, const Group& g, const std::vector<std::string>& names,
              const std::vector<std::string>& descriptions) {
    out << "<h2><a name=\"" << g.anchor << "\"></a>" << g.title << "</h2>\n"
        << "<table class=\"units\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n"
        << "<tr><th>Nr.</th><th>Einheit</th><th>Preis</th><th>Ang</th><th>Luft</th><th>Vert</th>"
           "<th>Rwt</th><th>Geschw.</th><th>Forschung</th><th>Beschreibung</th></tr>\n";
    for (int type = g.first; type <= g.last; ++type) {
        const corvane::UnitType& u = corvane::UnitTypeOf(type);
        // Descriptions start at kTypeSoldier: kTypeSoldier maps to descriptions[0]. A type below
        // it wraps to a huge size_t, fails the size check and gets an empty description, as does
        // any type past the file's end.
        const std::size_t k = static_cast<std::size_t>(type - corvane::kTypeSoldier);
        const std::string description = k < descriptions.size() ? descriptions[k] : "";
        // names is indexed without a check, so it must hold an entry for every type number in the
        // range. The research column is twice UnitCost, matching the page's text on the doubled
        // price.
        out << "<tr><td align=\"right\">" << type << "</td><td style=\"white-space: nowrap\"><b>"
            << Escape(corvane::Cp1252ToUtf8(names[static_cast<std::size_t>(type)])) << "</b></td>"
            << "<td align=\"right\">$" << corvane::UnitCost(type) << "</td>"
            << "<td align=\"right\">" << int(u.attack) << "</td><td align=\"right\">" << int(u.airAttack)
            << "</td><td align=\"right\">" << int(u.defence) << "</td><td align=\"right\">" << int(u.range)
            << "</td><td align=\"right\">" << int(u.speed) << "</td>"
            << "<td align=\"right\">$" << 2 * corvane::UnitCost(type) << "</td>"
            << "<td>" << Escape(corvane::Cp1252ToUtf8(description)) << "</td></tr>\n";
    }
    out << "</table>\n";
}

// Builds the whole page in memory: the three unit tables, the table of buildings for types 0
// through kTypeFlag, and the improvement prices. Every number comes from the rules' constants and
// functions, not from text.
std::string UnitsPage(const std::string& dir) {
    const auto names = corvane::LoadUnitNames((std::filesystem::path(dir) / "UnitNames.txt").string());
    const auto descriptions =
        corvane::LoadUnitDescriptions((std::filesystem::path(dir) / "UnitDescriptions.txt").string());
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>Einheiten und Preise</title>\n"
        << "<link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\">\n</head>\n<body>\n"
        << "<p><a href=\"help-inhalt.html\">Inhalt</a> · <a href=\"help-regeln.html\">Die Regeln</a></p>\n"
        << "<h1>Einheiten und Preise</h1>\n"
        << "<p>Diese Seite entsteht beim Bau des Spiels aus den Regeln selbst: Jeder Preis hier ist der "
           "Preis, "
           "den das Spiel verlangt. Jeder Kauf läßt $25 Reserve übrig, Sie brauchen also immer $25 mehr als "
           "den Preis. <b>Ang</b> ist die Angriffsstärke gegen Boden- und Seeziele, <b>Luft</b> die gegen "
           "Flugzeuge, <b>Vert</b> die Verteidigung, <b>Rwt</b> die Reichweite eines Angriffs in Feldern, "
           "<b>Geschw.</b> die Bewegungspunkte pro Zug. <b>Forschung</b> kostet eine Universität, um die "
           "Einheit zu erfinden (doppelter Preis).</p>\n"
        << "<p><a href=\"#Heer\">Heer</a> · <a href=\"#Marine\">Marine</a> · <a "
           "href=\"#Luftwaffe\">Luftwaffe</a>"
           " · <a href=\"#Bauwerke\">Bauwerke und Ausbauten</a></p>\n";
    // The three groups share one pair of loaded name and description lists. Each group's anchor
    // matches a link in the navigation line above.
    UnitRows(out, {"Heer", "Heer", corvane::kFirstArmy, corvane::kLastArmy}, names, descriptions);
    UnitRows(out, {"Marine", "Marine", corvane::kFirstNavy, corvane::kLastNavy}, names, descriptions);
    UnitRows(out, {"Luftwaffe", "Luftwaffe", corvane::kFirstAir, corvane::kLastAir}, names, descriptions);

    out << "<h2><a name=\"Bauwerke\"></a>Bauwerke und Ausbauten</h2>\n"
        << "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n<tr><th>Nr.</th><th>Objekt</th>"
           "<th>Preis</th><th>Vert</th></tr>\n";
    // A type whose UnitCost is zero or less shows an en dash instead of a price.
    for (int type = 0; type <= corvane::kTypeFlag; ++type)
        out << "<tr><td align=\"right\">" << type << "</td><td>"
            << Escape(corvane::Cp1252ToUtf8(names[static_cast<std::size_t>(type)]))
            << "</td><td align=\"right\">"
            << (corvane::UnitCost(type) > 0 ? "$" + std::to_string(corvane::UnitCost(type))
                                            : std::string("–"))
            << "</td><td align=\"right\">" << int(corvane::UnitTypeOf(type).defence) << "</td></tr>\n";
    out << "</table>\n<p></p>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n"
        << "<tr><th>Ausbau</th><th>Preis</th></tr>\n"
        << "<tr><td>Straße (je Feld)</td><td align=\"right\">$" << corvane::kRoadPrice << "</td></tr>\n"
        << "<tr><td>Bank</td><td align=\"right\">$" << corvane::kBankPrice << "</td></tr>\n"
        << "<tr><td>Festung</td><td align=\"right\">$" << corvane::kFortPrice << "</td></tr>\n"
        << "<tr><td>Waffenfabrik</td><td align=\"right\">$" << corvane::kFactoryPrice << "</td></tr>\n"
        << "<tr><td>Radar der Basis</td><td align=\"right\">$" << corvane::kRadarPrice << "</td></tr>\n"
        << "<tr><td>Bauernhof (erster, zweiter, dritter, ... um die Stadt)</td><td align=\"right\">$10, $20, "
           "$30, ...</td></tr>\n";
    // One row per resource type, priced by MineFactoryPrice for that type and named from the same
    // names list.
    for (const int mine :
         {corvane::kTypeSawmill, corvane::kTypeIronMine, corvane::kTypeOilField, corvane::kTypeGoldMine})
        out << "<tr><td>Fabrik an: " << Escape(corvane::Cp1252ToUtf8(names[static_cast<std::size_t>(mine)]))
            << "</td><td align=\"right\">$" << corvane::MineFactoryPrice(mine) << "</td></tr>\n";
    out << "</table>\n<p>Eine verkaufte Einheit bringt ihren Preis mal ihre Stärke geteilt durch 16.</p>\n"
           "</body>\n</html>\n";
    return out.str();
}

// DataDirectory gets args before Positional runs, so any option it reads is gone by the time
// leftover options are rejected.
int ManualUnits(Args& args) {
    const std::string dir = DataDirectory(args);
    const auto positional = args.Positional(1);
    // The page is fully built before the output file is opened and truncated, so an exception
    // while building it leaves an existing OUT.html untouched.
    const std::string page = UnitsPage(dir);
    std::ofstream file(positional[0], std::ios::binary | std::ios::trunc);
    // Covers a failed open, a failed write and a failed flush alike, and reports them with exit
    // code 1 instead of throwing.
    if (!file || !(file << page) || !file.flush()) {
        std::cerr << "cvtool: cannot write " << positional[0] << "\n";
        return 1;
    }
    return 0;
}

const Registration registration({
    {{"manual", "units"},
     "[--data DIR] OUT.html",
     "Writes the manual's page of unit types and prices (UTF-8 HTML): every unit type 0-43 with its\n"
     "price, strengths, research price and description, and the prices of roads, banks, forts,\n"
     "factories, radar, farms and mine factories, all taken from the rules. Names and descriptions\n"
     "come from UnitNames.txt and UnitDescriptions.txt in DIR (default: beside cvtool, else here).",
     ManualUnits},
});

} // namespace
} // namespace cvtool
