// The German texts of the client's windows, by id. Menu items use their command ids.
#include "ui_strings.h"

#include "game/model/string_table.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace corvane {
namespace {

// One row of the client's table: an id and a static text that lives as long as the program, so a
// lookup can build its std::string from it at any time.
struct Entry {
    // The key of the binary search in UiText. Rows must stay in ascending order of this field,
    // with each id once, or lower_bound can step past an entry that is present.
    int id;
    // The texts carry the markers their callers expect: printf places (%d, %s), numbered places
    // (%1, %2), & before a menu accelerator and a tab before the shortcut key.
    const char* text;
};

// Sorted by id.
constexpr Entry kEntries[] = {
    {109, "Wußten Sie schon?"},
    {110, "Die Tips Datei existiert nicht im angegebenen Verzeichnis"},
    {111, "Konnte die Tips Datei nicht lesen"},
    {20000, "Corvane 98"},
    {20001, "Fertig!"},
    {20002, "Lokaler Modus"},
    {20003, "Pos (%d,%d)"},
    {20004, "  Möchten Sie dieses\nProgramm wirklich beenden??"},
    {20005, "Aktionen"},
    {20006, "Zielquadrat wählen..."},
    {20007, "Angriffsmodus beendet"},
    {20010, "&Datei"},
    {20011, "&Aktionen"},
    {20012, "&Ansicht"},
    {20013, "&Spiel"},
    {20014, "&Internet"},
    {20015, "&Hilfe"},
    {20016, "&Fenster"},
    {20017, "&Optionen"},
    {20018, "Karten &Editor"},
    {20020, "&Basis setzen\tB"},
    {20021, "%d %s (%d)"},
    {20022, "Corvane Spiele (*.Sav)"},
    {20023, "Spiel laden"},
    {20024, "Spiel speichern"},
    {20025, "Unbenannt"},
    {20026, "Corvane Spiele (*.Sav);;Karten ansehen (*.Map)"},
    {20027, "Keine neuen Nachrichten."},
    {20028, "Mail abgeschickt!"},
    // Our own texts: the string table has no words for saving before closing nor for a farm bought
    // from the menu away from a city.
    {20029, "Spiel gespeichert."},
    {20030, "Das Spiel wurde seit dem letzten Speichern verändert.\nMöchten Sie es speichern?"},
    {20031, "Hier steht keine eigene Stadt."},
    // Our own too: the window menu that switches between several open games.
    {20032, "Ü&berlappend"},
    {20033, "&Nebeneinander"},
    {20034, "Nächstes &Spiel"},
    {20035, "Einheiten, die noch ziehen können: %1\n\nMöchten Sie den Zug trotzdem beenden?"},
    {20036, "Nicht mehr fragen"},
    {20037, "%1 (Zugkosten %2)"},
    {20038, "%1 (nicht zu betreten)"},
    {20039, "%1: %2, Anzahl %3"},
    {20100, "Status - Zug %d"},
    {20101, "Spieler"},
    {20102, "Einheit"},
    {20103, "Radar"},
    {20104, "Name"},
    {20105, "Budget"},
    {20106, "Anzahl"},
    {20107, "Angriff"},
    {20108, "Luft"},
    {20109, "Verteid."},
    {20110, "Rwt"},
    {20111, "Züge"},
    {20112, "%d/%d"},
    {20200, "Radar Ansicht"},
    {20201, "Weltkarte"},
    {20300, "Management Lab"},
    {20301, "Verwalten"},
    {20302, "Städte"},
    {20303, "Rohstoffe"},
    {20304, "Einheiten"},
    {20305, "Filtere Städte mit"},
    {20306, "Universität"},
    {20307, "Fabrik"},
    {20308, "Befestigung"},
    {20309, "Bank"},
    {20310, "Bauernhof"},
    {20311, "&Finden"},
    {20312, "&Steuern ändern"},
    {20320, "Name der Stadt"},
    {20321, "Bev"},
    {20322, "Str"},
    {20323, "Nahrung"},
    {20324, "Ein"},
    {20325, "Rohstoff"},
    {20326, "Menge"},
    {20327, "Fabrik"},
    {20328, "Einheit"},
    {20329, "Anzahl"},
    {20330, "Züge"},
    {20340, "Geister"},
    {20341, "zu hoch"},
    {20342, "Verhungern"},
    {20343, "Keine"},
    {20344, "Eingebunden"},
    {20345, "Leer"},
    {20346, "Ja"},
    {20350, "%d Städte,die %d$ an Steuern beitragen"},
    {20351, "%d gefunden ($%d fertig, $%d eingebunden)"},
    {20352, "%d Einheiten gefunden"},
    {20353, "%d%%"},
    {20354, "%dt"},
    {20355, "%d$"},
    {20356, "%dt "},
    {20400, "Statistik"},
    {20401, "<< &Zurück "},
    {20402, "&Nächste >>"},
    {20403, "&Schließen"},
    {20404, "%s: %d %s"},
    {20410, "sq."},
    {20411, "cities"},
    {20412, " pop"},
    {20413, "$"},
    {20414, "unit(s)"},
    {20415, "unit(s)"},
    {20416, "unit(s)"},
    // The local new game
    {20700, "Im Training braucht es keinen Server: Bis zu zehn Spieler teilen sich diesen Computer und "
            "ziehen nacheinander. Tragen Sie mit „Neuer Spieler“ alle Mitspieler ein; nach „Start“ "
            "wählen Sie das Schlachtfeld."},
    // Menu items: command id, text with its key.
    {32772, "&Basis setzen\tB"},
    {32773, "Zug b&eenden\tE"},
    {32776, "Er&wartetes Einkommen..."},
    {32777, "Zur &Nächsten Einheit\tN"},
    {32778, "&Karten Editor starten"},
    {32779, "&Lade Karte..."},
    {32780, "&Speichere Karte..."},
    {32781, "&Neue Karte..."},
    {32782, "&Hier bleiben\tLeertaste"},
    {32787, "&Verbinden..."},
    {32788, "&Spiele..."},
    {32789, "&Bestenliste"},
    {32790, "&Einstellungen..."},
    {32791, "&Angriff\tA"},
    {32792, "&Gras"},
    {32793, "Wal&d"},
    {32794, "Geb&irge"},
    {32795, "St&raße"},
    {32796, "&Ozean"},
    {32797, "&Wüste"},
    {32798, "S&chnee"},
    {32799, "&Bauernhof"},
    {32800, "Rohsto&ffe"},
    {32801, "S&tadt"},
    {32802, "&Straße bauen\tS"},
    {32805, "&Friedensverträge...\tF"},
    {32807, "Einheit &verkaufen\tV"},
    {32808, "S&teuersatz...\tT"},
    {32809, "Nachricht &schicken...\tC"},
    {32810, "S&tatistik\tF10"},
    {32811, "&Anleitung"},
    {32813, "&Mng Lab zeigen\tM"},
    {32815, "&1 Quadrat"},
    {32816, "&2 Quadrate"},
    {32817, "&4 Quadrate"},
    {32819, "1&6 Quadrate"},
    {32820, "Wr&ack"},
    {32821, "Knoc&hen"},
    {32822, "vergrößern\tStrg+G"},
    {32823, "verkleinern\tStrg+K"},
    {32825, "&Tip des Tages..."},
    {32826, "Zentrieren\tZ"},
    {32827, "Bauern&höfe kaufen\tH"},
    {32828, "&Eigenschaften"},
    {32829, "&WWW Home Page"},
    {32832, "&Optionen"},
    {32834, "&Kapitulieren"},
    {32835, "&Nachrichten lesen"},
    {32836, "Einheit &wählen\tW"},
    {32837, "&Details"},
    {32838, "&Flagge aufstellen\tD"},
    {32839, "&Position halten\tP"},
    {32841, "&Allianzen"},
    {32842, "N&ur Einheiten zeigen\tU"},
    {32844, "&8 Quadrate"},
    {32845, "&Normale Ansicht"},
    {32848, "&Rückgängig\tR"},
    {32849, "Stadt &finden...\tStrg+F"},
    {32853, "&Geh zu\tG"},
    {32870, "R&ückgängig\tStrg+Z"},
    {32871, "Wiederherstellen\tStrg+Y"},
    {57344, "Corvane"},
    {57600, "&Neu\tStrg+N"},
    {57601, "&Laden...\tStrg+L"},
    {57602, "S&chließen"},
    {57603, "&Speichern\tStrg+S"},
    {57604, "Speichern &unter..."},
    {57665, "&Beenden"},
    {57667, "&Hilfe Themen\tF1"},
    {59392, "Werkzeug&leiste"},
    {59393, "&Statusleiste"},
    {61259, "Der Karteneditor kann nicht aktiviert werden\nwenn Sie mit einem Corvanet Server "
            "verbunden\nsind, oder sich Einheiten auf dem Spielfeld befinden!"},
    {62247, "Diese verbleibenden Einstellungen können Sie frei verändern:"},
    {62248, "Das aktuelle Schlachtfeld wird durch ein leeres mit folgenden Eigenschaften ÜBERSCHRIEBEN:"},
    {62255, "Territorium"},
    {62256, "Zahl der Städte"},
    {62257, "Bevölkerung"},
    {62258, "Produktion (in $)"},
    {62259, "Zahl der Einheiten"},
    {62260, "Einheiten, die die Spieler zerstörten"},
    {62261, "Einheiten, die die Spieler verloren"},
};

} // namespace

// Looks the id up in the client's own table first and only then in the rules' table through
// StringText, so a client entry wins when both tables hold the same id. For example, 20029 is
// answered from kEntries with "Spiel gespeichert.", while an id absent from kEntries goes on to
// StringText.
std::string UiText(int id) {
    const auto* end = std::end(kEntries);
    // With the comparator e.id < value, lower_bound returns the first row whose id is not below
    // the one asked for. For example, 20008 lands on the row for 20010, which the next test
    // rejects.
    const auto* it = std::lower_bound(std::begin(kEntries), end, id,
                                      [](const Entry& e, int value) { return e.id < value; });
    // lower_bound gives only an insertion point, so the id must be compared again. The end test
    // keeps an id above 62261 from reading past the array.
    if (it != end && it->id == id)
        return it->text;
    // A null result from the rules' table is treated as unknown and falls through to the empty
    // return.
    if (const char* text = StringText(id))
        return text;
    // An unknown id yields an empty string, so a caller shows blank text rather than failing.
    return {};
}

// The map is built once, on the first call, and reused afterwards. Only map-editor commands have
// prompts here.
std::string UiPrompt(int command) {
    // The status-bar prompts of the map editor's menu, by command id.
    static const std::map<int, const char*> prompts = {
        {32778, "Karten-Editor Kommandos aktivieren"},
        {32779, "Gespeicherte Karte laden"},
        {32780, "Diese Karte speichern"},
        {32781, "Löschen der aktiven Karte"},
        {32792, "Landschaft in Gras verwandeln"},
        {32793, "Landschaft in Wald verwandeln"},
        {32794, "Landschaft in Gebirge verwandeln"},
        {32795, "Straße bauen"},
        {32796, "Landschaft in Ozean verwandeln"},
        {32797, "Landschaft in Wüste verwandeln"},
        {32798, "Landschaft in Schnee verwandeln"},
        {32799, "Bauernhof bauen"},
        {32800, "Rohstoffquelle setzen"},
        {32801, "Stadt bauen"},
        {32815, "Immer nur ein Feld ändern"},
        {32816, "2 Bodenfelder auf einmal ändern"},
        {32817, "4 Bodenfelder auf einmal ändern"},
        {32819, "16 Bodenfelder auf einmal ändern"},
        {32820, "Wrack setzen"},
        {32821, "Knochen setzen"},
        {32828, "Eigenschaften der Karte ansehen"},
        {32844, "8 Bodenfelder auf einmal ändern"},
        {32870, "Den letzten Pinselstrich zurücknehmen"},
        {32871, "Den zurückgenommenen Pinselstrich wiederholen"},
    };
    // find is used because the map is const and a miss must not add an entry.
    const auto it = prompts.find(command);
    // A miss gives an empty string. For example, 32773 (end turn) has a menu text but no prompt.
    return it == prompts.end() ? std::string() : std::string(it->second);
}

// The text is looked up before filling, so the fallback to the rules' table applies to formatted
// texts as well. An unknown id hands FillPlaceholders an empty text.
std::string UiFormat(int id, const std::vector<std::string>& args) {
    return FillPlaceholders(UiText(id), args);
}

} // namespace corvane
