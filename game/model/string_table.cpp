// The German texts of the string table that the rules, the records and cvtool use, by id.
#include "game/model/string_table.h"

#include <algorithm>
#include <iterator>

namespace corvane {
namespace {

// The text points at a string literal in kEntries, so a pointer from StringText stays valid for
// the whole run.
struct Entry {
    int id;
    const char* text;
};

// Sorted by id. 61315 is our own wording: the city-founding tip names the city.
constexpr Entry kEntries[] = {
    {129, "Corvane Version 1.81"}, // the greeting's version text, with "i" appended
    {131, "German"},               // the greeting's language
    {61216, "Unbekannt"},
    {61217, "Gras"},
    {61218, "Wald"},
    {61219, "Gebirge"},
    {61220, "Straße"},
    {61221, "Ozean"},
    {61222, "Wüste"},
    {61223, "Schnee"},
    {61224, "Brücke"},
    {61225, "Ufer"},
    {61226, "Stadt"},
    {61227, "Eisen"},
    {61228, "Holz"},
    {61229, "Öl"},
    {61230, "Knochen"},
    {61231, "Bauernhof"},
    {61232, "Gold"},
    {61233, "Wrack"},
    {61234, "Pfad"},
    {61248, "Dafür reicht Ihr Geld nicht!"},
    {61297, "Benutzen Sie eine Infanterieeinheit um diese gegnerische Position zu erobern."},
    {61298, "Diese %1 Einheit kann keine weiteren mehr aufnehmen."},
    {61299, "Sie können diese Stadt mit einer Infanterieeinheit erobern."},
    {61300, "Sie können sich diese Rohstoffquelle mit einem Bulldozer erschließen"},
    {61301, "Die Ladung %1 wurde in der Stadt für $%2 verkauft"},
    {61302, "Eine Bank erhöht die Steuereinnahmen einer\nStadt um $2 pro 1000 Einwohner. (Maximal $20)\n     "
            "                       Kosten: $40\n                  Bank bauen?"},
    {61303, "Eine Universität erlaubt es Ihren Forschern\n     an effektiveren Einheiten zu arbeiten.\n      "
            "                Kosten $%1\n                 Die Universität bauen?"},
    {61304,
     "Eine Befestigung erhöht die Verteidigung der anwesenden Einheiten\nim Falle eines Angriffs um 50%. "
     "Außerdem kann die Stadt sich selbst\nverteidigen, auch wenn keine Einheiten in der Stadt sind.\n       "
     "                               Kosten: $30\n                          Diese Stadt befestigen?"},
    {61305, "Eine Waffenfabrik erlaubt es den Bewohnern\n      der Stadt militärische Einheiten zu bauen\n   "
            "                  Kosten: $150\n              Waffenfabrik bauen?"},
    {61306, "Ein Bauernhof produziert die Nahrungsmittel\n     die in der Stadt benötigt werden.\n         "
            "Kosten: $%1\nEinen Bauernhof errichten?"},
    {61307, "Es ist nicht genügend Land im Umfeld\ndieser Stadt, um einen neuen Bauernhof zu errichten."},
    {61308, "Die Einheit %1 wurde in dieser Stadt entwickelt. Man kann\nhier eine weitere Einheit diesen "
            "Typs für $%2  bauen\n                          Interesse?"},
    {61309, "                   Ein Radar ermöglicht es Ihnen,\neinige sonst auf dem Schlachtfeld "
            "unsichtbare Einheiten zu sehen\n\n   Kosten: $150                          Radar kaufen?"},
    {61312, "Sie sollten sich einen besseren Platz für die Basis suchen!"},
    {61313, "Hier können Sie Ihre Basis nicht errichten.\nDas ist zu nahe an feindlichen Einheiten"},
    {61314, "Soll die Basis hier errichtet werden?"},
    {61315, "Die Stadt %s wurde gegründet!"},
    {61316, "Feindliche %1 eingenommen!"},
    {61317, "Sie haben %s besiegt!\nEs waren noch $%d \nin der Basis."},
    {61318, "Entschuldigen Sie, Sir, aber wir sollten landen\n      bevor wir an einen Angriff denken?"},
    {61321, "Sie Idiot!\nDas sind UNSERE Truppen!"},
    {61322, "   Sie haben den Porcupine Stern vollendet\nLassen Sie uns rasch die Porcupines bewegen,\n      "
            "   um unsere Pläne zu verbergen..."},
    {61323, "Eine Fabrik verdoppelt die Produktion\ndieser %1.  Kosten: $%2.\n             Fabrik bauen?"},
    {61325, "Sie können diese Einheit für $%1 verkaufen.\n               Einheit verkaufen?"},
    {61329, "Sie haben einen Friedensvertrag mit diesem Spieler!\n   Diesen Vertrag zu brechen kostet Sie "
            "$%d\n                      Angriff fortsetzen?"},
    {61331, "NEWS UPDATE!\r\nSir!\r\n\r\n      Es ist nicht zu fassen!!\r\n\r\nWir haben die Position "
            "von\r\n     General %ss Basis verloren"},
    {61334, "He! Was was hast Du denn vor?\n        Diese Einheit kann nicht angreifen!"},
    {61339, "Uh-oh... Dort war eine Porcupine versteckt..."},
    {61340,
     "He! Wo haben Sie denn die Kunst des Krieges gelernt?\n          Das ist eine LANGSTRECKENWAFFE!"},
    {61341, "     Oh je! Die Befestigung wurde angegriffen!\nEs sind noch %d von 8 übrig. Es wird\n          "
            " $%d kosten sie zu reparieren. Fortfahren?"},
    {61342, "Wir haben einen Schatz in diesem Wrack gefunden!\n      Es waren $%d in der Truhe!"},
    {61343, "     Wir haben Blaupausen in dem Wrack gefunden!\nSie haben die %s Einheit entdeckt!"},
    {61344, "   Sie könnten dieses Wrack mit einer Shark Einheit erkunden."},
    {61346, "Die Stadt %s ist unter unserer Kontrolle!\nHier sind die $%d, Steuereinnahmen der Stadt."},
    {61347, "Wow! Sehen Sie was wir in der\\Unversität hier fanden: Die %s Einheit!\n"},
    {61351, "Die Befestigung wurde durchbrochen!\n            Jetzt muß die Infanterie her!"},
    {61352, "Sir, sind Sie sicher, daß sie diesem\n           Spieler den Krieg erklären wollen?"},
    {61355, "Der Bau der Militärfabrik in %s\n              ist beendet!"},
    {61358, "              %1 errichtet!\n\nDie Produktion hier wurde aufgenommen.\nMit einem Laster "
            "befördern Sie die Rohstoffe in unsere Städte."},
    {61362, "                       Universität:\n\nWir arbeiten an etwas Interessantem!\nEs sollte fertig "
            "sein, wenn Sie wiederkommen!"},
    {61365, "      Also bitte! Gib ihm eine Chance!\n      Damit das Spiel fair bleibt, darf man vor\n       "
            "  dem vierten Zug niemanden töten..."},
    {61368, "    Sie sind dabei diesen Laster\n   dieser Rohstoffproduktionsstätte zuzuweisen.\nDie "
            "produzierten Rohstoffe werden dann automatisch verkauft!"},
    {61370, "Sie können keine Transporteinheit\n     in eine andere Transporteinheit laden!"},
    {61371, "Lassen Sie uns eine Rebellion gegen dieses übermächtige Imperium starten!"},
    {61373, "Wir müssen mehr Basistechnologien entwickeln\nbevor wir auf diesem Gebiet weitere Technologien "
            "entwickeln..."},
    {61375, "Spiel wiederhergestellt!"},
    {61376, "Hier ist schon eine Flagge!"},
    {61382, "Oh je! Wir brauchen mehr Feuerkraft, um es mit denen aufzunehmen...!"},
    {61383, "Die Stadt %s ist unter unserer Kontrolle!"},
    {61387, "Wir sollten zunächst eine feuchte Stelle finden\nbevor wir irgendetwas anderes machen!"},
    {61406, "Stadt schicken"},
    {61407, "Mine schicken"},
    {61408, "Einheit senden"},
    {61421, "Sie haben dort bereits eine Einheit!"},
    {61422, "So können Sie nicht dorthin?!"},
    {61423, "Das ist feindliches Gebiet!"},
    {62215, "Viel Spaß!"},
    {62222, "Einheiten synkronisieren"},
    {62225, "Straßenabschnitt zerstört!"},
    {62226, "Bauernhof zerstört!"},
    {62230, "Zur &Basis\tB"},
    {62231, "&Basis setzen\tB"},
    {62232, "Keine bewegbaren Einheiten mehr!"},
    {62233, "Jetzt im Angriffsmodus"},
    {62234, "Nicht genug Bares!"},
    {62235, "Straßenabschnitt gebaut!"},
    {62236, "Flagge postiert!"},
    {62246, "%s einen Friedensvertrag anbieten"},
    {62249, "Spieler Name"},
    {62265, "Sollen wir diese Straße sprengen?"},
    {62266, "Sollen wir diesen Bauernhof niederbrennen?"},
    {62277, "Neutral"},
    {62278, "Friedensvertrag"},
    {62279, "Friedensangebot"},
    {62280, "Friedensvertrag annehmen"},
    {62281, "Friedensvertrag ablehnen"},
    {62282, "KRIEG erklärt"},
    {62283, "KRIEG"},
    {62284, "Rebellieren"},
    {62285, "Rebellion"},
    {62286, "Alliiert"},
    {62294, "Zielquadrat zu weit entfernt! (Kostet = %d Züge)"},
    {62295, "Zielquadrat unerreichbar!"},
    {62403, "Friedensverträge sind nicht erlaubt in diesem Spiel"},
    {62409, "Should we continue the attack with the next %s (x %d) unit?"},
    // The turn cycle of local games, the city report and the war-report event texts (our own ids).
    {63100, "Kommandant %1, Sie sind jetzt an der Reihe!"},
    {63101, "%1, Sie wurden ausgelöscht..."},
    {63102, "%1, Sie haben GEWONNEN!!"},
    {63103, "Uh Oh... Die Stadt %s ist jetzt eine Geisterstadt..."},
    {63104,
     "Na sowas! Die Leute in %s verhungern!\nWir sollten nicht vergessen diesmal ein paar Bauernhöfe zu "
     "kaufen..."},
    {63105, "Insgesamt leiden die Bewohner von %d Städten Hungers!"},
    {63106,
     "             Willkommen auf dem Schlachtfeld, General!\n\n       Der erste Schritt wird sein einen "
     "guten Platz mit vielen\n Städten, Straßen und Rohstoffen zu finden um unsere Basis zu "
     "errichten.\n  B Taste drücken, um die Basis an diese Stelle zu setzen.\n\n     Wenn Sie es nicht "
     "schon getan haben, schauen Sie einmal in die Einleitung!\n\n(Diese Tips kann man im "
     "Spiel-Optionen Menü abschalten)"},
    {63107,
     "Am Anfang gibt es nicht viel zu tun. Expandieren Sie\n unser Imperium, indem wir möglichst viele "
     "Städte erobern\n         bevor der richtige Spaß losgeht!"},
    {63108, "Sir! unsere Basis ist nicht geschützt!\n  es sollte mindestens eine gute\n           "
            "Verteidigunseinheit vorhanden sein!"},
    {63109, "  He! Wie merkwürdig...\n      Wir sind im Kapitulations-Modus!!\n  In den normalen Modus "
            "wechseln?"},
    {63110, "  Sir, alle Spieler hier sind tot oder haben kapituliert...\nMöchten Sie abkürzen und das Spiel "
            "jetzt gewinnen?"},
    {63111, "Erwartetes Einkommen"},
    {63112, "Gestern"},
    {63113, "%d Züge"},
    {63114, "heute"},
    {63115, "Geister"},
    {63116, "zu hoch"},
    {63117, "Verhungern"},
    {63118, "Keine"},
    {63119, "Einheiten aktualisieren"},
    {63120, "Name der Stadt"},
    {63121, "Bevölkerung"},
    {63122, "Steuersatz"},
    {63123, "Nahrung"},
    {63124, "Einkommen"},
    {63125, "Kommandant %s bietet Ihnen einen Friedensvertrag an.\n"
            "          Er verlangt $%d als Sicherheit.\n"
            "                     Annehmen?"},
    // Our own: goto orders that reach beyond a turn.
    {63126, "Unterwegs zum Ziel: noch %d Züge."},
    {63127, "Kein Weg mehr zum Ziel: der Marschbefehl ist aufgehoben."},
    {63200, "Eine REBELLION gegen %s wurde begonnen!"},
    {63201, "Bricht den Friedensvertrag mit %s!"},
    {63202, "KRIEG mit %s wurde ausgelöst!"},
    {63203, "Die Stadt %s wurde eingenommen"},
    {63204, "*%ss Basis wurde eingenommen!*"},
    {63205, "Die Stadt %s wurde vom Gegner EINGENOMMEN!!"},
    {63206, "Die Stadt %s wurde ATOMISIERT!"},
    {63207, "\r\n%s betritt das Spiel..."},
    {63208, "schließt einen Friedensvertrag mit %s ab!"},
    {63209, "Der Bauernhof bei %s wurde zerstört!"},
    {63210, "Die Stadt %s wurde AUSSPIONIERT!"},
    {63211, "Die Stadt %s wird ANGEGRIFFEN!! %d Befestigung(en) sind noch vorhanden."},
    {63212, " auf %s's %s"},
    {63213, "Der Einsatz von NUKLEARWAFFEN wurde festgestellt"},
    {63214, "Unsere BASIS wurde AUSSPIONIERT!!"},
    {63215, "%s eingenommen"},
    {63216, "... und sie raubten das Geheimnis der %s Einheit!"},
    {63217, "%s wurde ATOMISIERT!"},
    {63218, "%s zerstört!"},
    {63219, "%s angegriffen! %d Einheit(en) vernichtet."},
    {63220, "\\ %s enthielt %s..."},
};

} // namespace

// Returns nullptr for an id with no entry. Relation texts are found as kRelationTextId plus the
// relation's value: War (6) gives 62283.
const char* StringText(int id) {
    const auto* end = std::end(kEntries);
    // lower_bound needs kEntries sorted by id. An entry added out of order can make present ids
    // unfindable.
    const auto* it = std::lower_bound(std::begin(kEntries), end, id,
                                      [](const Entry& e, int value) { return e.id < value; });
    // The id check is needed because lower_bound returns the next higher entry for an absent id:
    // 61235 lands on 61248.
    return it != end && it->id == id ? it->text : nullptr;
}

// Two placeholder styles share args. %s, %d and %u take the arguments in order through next, while
// %1 to %9 name an argument by position and leave next alone. Every argument is already text, so
// %d gets no number formatting and the caller passes digits. Example: "Sie haben %s besiegt!\nEs
// waren noch $%d" with {"Anna", "120"} yields "Sie haben Anna besiegt!\nEs waren noch $120".
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0; // the argument the next %s, %d or %u takes
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A percent sign as the last character is copied as it stands, which also keeps text[i +
        // 1] inside the string.
        if (c != '%' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        // Only the one character after the percent sign is read, so "%ss" is a placeholder
        // followed by a plain s. Example: "*%ss Basis" with {"Anna"} gives "*Annas Basis". "%10"
        // takes argument 1 and then writes a literal 0.
        const char k = text[i + 1];
        if (k == '%') {
            out += '%';
            ++i;
        } else if (k == 's' || k == 'd' || k == 'u') {
            // A missing argument turns its placeholder into nothing, and extra arguments are
            // ignored.
            if (next < args.size())
                out += args[next];
            // next advances even when the argument is missing. Later %s placeholders therefore
            // still take their own positions, not the ones left empty.
            ++next;
            ++i;
        } else if (k >= '1' && k <= '9') {
            // Positions count from one: '1' selects args[0], '9' selects args[8].
            const auto index = static_cast<std::size_t>(k - '1');
            if (index < args.size())
                out += args[index];
            ++i;
        } else {
            // Only the percent sign is written here. The following character is not consumed and
            // is copied on the next pass, so "50%." stays "50%." and "%0" stays "%0".
            out += c; // a lone percent sign, as in "um 50%."
        }
    }
    return out;
}

// An unknown id yields an empty string and args go unused.
std::string FormatString(int id, const std::vector<std::string>& args) {
    const char* text = StringText(id);
    return text ? FillPlaceholders(text, args) : std::string();
}

} // namespace corvane
