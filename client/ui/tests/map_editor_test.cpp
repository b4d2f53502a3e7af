// The map editor in the client, offscreen: its menu and states, painting in the map view as strokes
// that undo whole, the tile chooser, new map, properties, loading and saving, and the editor started
// from the new-game dialog. Dialogs are answered through the editor's seams, never in a modal loop.
#include "game/formats/game_stream.h"
#include "game/formats/map_file.h"
#include "test_graphics.h"

#include "ui/child_frame.h"
#include "ui/command_ids.h"
#include "ui/corvane95_view.h"
#include "ui/editor/editor_dialogs.h"
#include "ui/editor/map_editor.h"
#include "ui/main_frame.h"
#include "ui/management_window.h"

#include "../dialogs/tests/window_test_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Each test opens a freshly saved one-player game in a shown main frame. The editor seams are
// saved before the test and restored after it, so dialog answers set by one test never reach the
// next.
class MapEditorTest : public ::testing::Test {
protected:
    // The application and the test graphics are set up once for the whole suite.
    static void SetUpTestSuite() {
        // The settings the windows store go to a folder of the test's own.
        static QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        // argc and argv are static because QApplication keeps references to them for its whole
        // lifetime.
        static int argc = 1;
        static char name[] = "map_editor_test";
        static char* argv[] = {name, nullptr};
        // A process may hold only one QApplication, so one is created only if no application
        // object exists yet.
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
        test::UseTestGraphics();
    }

    void SetUp() override {
        saved_ = Seams();
        CCorvane95Doc doc;
        SeededRandom random(1);
        // A 60 by 48 map is created and a game started on it, with player 0 as the only, local
        // player.
        doc.CreateMap({60, 48, true, false, 10, "", ""}, random);
        doc.NewGame(1000, random);
        doc.players[0].SetName("Anna");
        doc.localPlayer = 0;
        doc.playerCount = 1;
        doc.tiles.assign(doc.tiles.size(), 0); // plain grass, so each change shows
        path_ = dir_.filePath(QStringLiteral("Test.Sav"));
        // The game is written to the test's own folder and opened through the frame, the same way
        // a player opens a saved game.
        SaveGameFile(doc, path_.toStdString());
        frame.resize(1280, 800);
        frame.show();
        ASSERT_TRUE(frame.OpenGame(path_));
        QApplication::processEvents();
        // Events are processed and the view repainted before the test reads its geometry or
        // pixels.
        View().repaint();
    }
    void TearDown() override { Seams() = saved_; }

    CChildFrame& Child() { return *frame.ActiveChild(); }
    CCorvane95View& View() { return Child().View(); }
    CCorvane95Doc& Doc() { return Child().Document(); }
    // The middle of a window cell in the view's pixels.
    QPoint PixelOf(int wx, int wy) {
        // Integer division gives the cell size, and half a cell is added to reach its middle. For
        // example, a view 640 wide showing 20 cells has 32-pixel cells, so window cell 3 lies at
        // 96 + 16 = 112.
        const ViewGeometry& g = View().Geometry();
        return {wx * View().width() / g.mapX + View().width() / g.mapX / 2,
                wy * View().height() / g.mapY + View().height() / g.mapY / 2};
    }
    // The scroll offset is added and the result wraps at the map's width. On a 60-wide map
    // scrolled to 58, window cell 3 is map x 1.
    int MapX(int wx) { return (View().Geometry().scrollX + wx) % Doc().width; }
    int MapY(int wy) { return (View().Geometry().scrollY + wy) % Doc().height; }
    // Answers every editor dialog with `answer` instead of showing it.
    void AnswerDialogs(std::function<int(QDialog&)> answer) { Seams().runDialog = std::move(answer); }

    // Members are destroyed in reverse order, so the frame holding the opened game goes before the
    // folder its file lives in.
    QTemporaryDir dir_;
    QString path_;
    EditorSeams saved_;
    CMainFrame frame;
};

TEST_F(MapEditorTest, TheMenuOffersEveryCommandOnlyInEditorMode) {
    QMenu* editor = nullptr;
    for (QAction* a : frame.menuBar()->actions())
        if (a->text() == QStringLiteral("Karten &Editor"))
            editor = a->menu();
    ASSERT_NE(editor, nullptr);
    QStringList entries;
    for (QAction* a : editor->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(entries.join(u'|'),
              QStringLiteral("&Karten Editor starten|&Eigenschaften|-|&Neue Karte...|&Lade Karte...|"
                             "&Speichere Karte...|-|&1 Quadrat|&2 Quadrate|&4 Quadrate|&8 Quadrate|"
                             "1&6 Quadrate|-|&Gras|Wal&d|Geb&irge|St&raße|&Ozean|&Wüste|S&chnee|-|S&tadt|"
                             "&Bauernhof|Rohsto&ffe|Wr&ack|Knoc&hen|-|R&ückgängig|Wiederherstellen"));
    EXPECT_EQ(frame.Action(cmd::kToolOcean)->statusTip(), QStringLiteral("Landschaft in Ozean verwandeln"));
    EXPECT_EQ(frame.Action(cmd::kEditorUndo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));

    frame.UpdateCommands();
    // Outside editor mode the map commands, brush sizes and tools are all disabled.
    for (const int id :
         {cmd::kNewMap, cmd::kLoadMap, cmd::kSaveMap, cmd::kMapProperties, cmd::kBrush4, cmd::kToolSnow})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
    // Entering the editor enables them, and brush 16 and the wreck tool then become the checked
    // choices.
    ASSERT_TRUE(frame.RunCommand(cmd::kMapEditor));
    ASSERT_TRUE(frame.RunCommand(cmd::kBrush16));
    ASSERT_TRUE(frame.RunCommand(cmd::kToolWreck));
    frame.UpdateCommands();
    EXPECT_TRUE(frame.Action(cmd::kMapEditor)->isChecked());
    EXPECT_TRUE(frame.Action(cmd::kBrush16)->isChecked());
    EXPECT_FALSE(frame.Action(cmd::kBrush1)->isChecked());
    EXPECT_TRUE(frame.Action(cmd::kToolWreck)->isChecked());
    EXPECT_FALSE(frame.Action(cmd::kToolForest)->isChecked()) << "forest is the first tool";
    EXPECT_TRUE(frame.Action(cmd::kSaveMap)->isEnabled());
    EXPECT_FALSE(frame.Action(cmd::kEditorUndo)->isEnabled()) << "nothing painted yet";

    // In the open menu a letter picks its entry, even one that is also a key of the game ("W" chooses
    // a unit, "R" takes back a step).
    int chooseUnit = 0;
    QObject::connect(frame.Action(cmd::kChooseUnit), &QAction::triggered, [&] { ++chooseUnit; });
    for (const auto& [letter, tool] : {std::pair{Qt::Key_W, cmd::kToolDesert}, {Qt::Key_R, cmd::kToolRoad}}) {
        // The menu is popped up over the frame and the test waits until it is exposed, so the key
        // press reaches the menu itself rather than the game.
        editor->popup(frame.mapToGlobal(QPoint(200, 40)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
        QTest::keyClick(editor, letter);
        EXPECT_FALSE(editor->isVisible());
        frame.UpdateCommands();
        EXPECT_TRUE(frame.Action(tool)->isChecked()) << tool;
    }
    // Neither letter reached the game's unit chooser.
    EXPECT_EQ(chooseUnit, 0);
}

TEST_F(MapEditorTest, TheToolbarAndManagementStandAsideWhileTheEditorIsOn) {
    auto shown = [&] {
        return std::make_pair(Child().ToolbarWindow().isVisible(), Child().Management().isVisible());
    };
    // Whatever the stored settings held, these steps leave both the toolbar and the management
    // window wanted and shown.
    frame.RunCommand(cmd::kShowManagement);
    if (!Child().ToolbarWanted())
        frame.RunCommand(cmd::kViewToolbar);
    if (!Child().ManagementWanted())
        frame.RunCommand(cmd::kShowManagement);
    ASSERT_EQ(shown(), std::make_pair(true, true));

    frame.RunCommand(cmd::kMapEditor);
    EXPECT_EQ(shown(), std::make_pair(false, false)) << "nothing covers the map being painted";
    // The menu still says what the player wants, and a change of mind counts when the editor goes.
    frame.UpdateCommands();
    EXPECT_TRUE(frame.Action(cmd::kShowManagement)->isChecked());
    // Toggling management while the editor is on changes only what is wanted, and the window stays
    // hidden.
    frame.RunCommand(cmd::kShowManagement);
    EXPECT_FALSE(Child().Management().isVisible());

    frame.RunCommand(cmd::kMapEditor);
    // Leaving the editor brings the toolbar back. Management stays hidden because it was turned
    // off in the meantime.
    EXPECT_EQ(shown(), std::make_pair(true, false));
}

TEST_F(MapEditorTest, ADragPaintsEveryCellItEntersAndUndoesAsOneStroke) {
    frame.RunCommand(cmd::kMapEditor);
    frame.RunCommand(cmd::kToolDesert);
    const std::vector<TileCode> before = Doc().tiles;
    // The moves are sent as raw events with the left button held, so the view treats them as a
    // drag and paints each cell the pointer enters, from 3 to 6 in row 4.
    QTest::mousePress(&View(), Qt::LeftButton, {}, PixelOf(3, 4));
    for (int wx = 4; wx <= 6; ++wx) {
        QMouseEvent move(QEvent::MouseMove, PixelOf(wx, 4), View().mapToGlobal(PixelOf(wx, 4)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&View(), &move);
    }
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, PixelOf(6, 4));
    for (int wx = 3; wx <= 6; ++wx)
        EXPECT_EQ(Doc().TileAt(MapX(wx), MapY(4)), 63) << wx;
    EXPECT_EQ(View().Play().cursorX, MapX(6)) << "the cursor follows the paint";
    View().repaint();
    // The repainted frame is stored as a picture of the painted drag.
    test::SaveShot(&frame, "editor_drag");

    // Enter paints at the cursor: a stroke of its own.
    QTest::keyClick(&View(), Qt::Key_Down);
    // The drag also changed its neighbours' edges, so the cell below is read before Enter paints
    // over it.
    const TileCode edge = Doc().TileAt(MapX(6), MapY(5)); // the drag's edge below it
    QTest::keyClick(&View(), Qt::Key_Return);
    EXPECT_EQ(Doc().TileAt(MapX(6), MapY(5)), 63);

    // The first undo removes only the Enter stroke: the cell below gets its edge tile back while
    // the drag stays.
    ASSERT_TRUE(frame.RunCommand(cmd::kEditorUndo));
    EXPECT_EQ(Doc().TileAt(MapX(6), MapY(5)), edge);
    EXPECT_EQ(Doc().TileAt(MapX(4), MapY(4)), 63);
    // The second undo removes the whole drag, including the edges it fitted, and leaves the map as
    // it was before.
    ASSERT_TRUE(frame.RunCommand(cmd::kEditorUndo));
    EXPECT_EQ(Doc().tiles, before) << "the drag and its edges came back whole";
    ASSERT_TRUE(frame.RunCommand(cmd::kEditorRedo));
    EXPECT_EQ(Doc().TileAt(MapX(5), MapY(4)), 63);
}

TEST_F(MapEditorTest, ARightClickSetsTheTileChosen) {
    // CodeAt turns a point in a 431 by 212 chooser into a tile code. The top-left corner gives 0
    // and the bottom-right corner gives 199.
    EXPECT_EQ(TileChooserDialog::CodeAt({0, 0}, {431, 212}), 0);
    EXPECT_EQ(TileChooserDialog::CodeAt({430, 211}, {431, 212}), 199);
    EXPECT_EQ(TileChooserDialog::CodeAt({22, 22}, {431, 212}), 21);

    frame.RunCommand(cmd::kMapEditor);
    QString caption;
    // The seam takes the place of the modal chooser. It gives the chooser the size CodeAt was
    // checked with and clicks its bottom-right pixel, which picks 199.
    AnswerDialogs([&](QDialog& d) {
        caption = d.windowTitle();
        d.resize(431, 212);
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(430, 211));
        return d.result();
    });
    QTest::mouseClick(&View(), Qt::RightButton, {}, PixelOf(2, 2));
    EXPECT_EQ(caption, QStringLiteral("Feld selektieren"));
    EXPECT_EQ(Doc().TileAt(MapX(2), MapY(2)), 199);
    EXPECT_EQ(Doc().TileAt(MapX(3), MapY(2)), 0) << "no edges are fitted";

    // Closed with a key, the chooser picks nothing.
    AnswerDialogs([](QDialog& d) {
        // Rejecting stands for closing the chooser with a key. The cell at 5,5 then keeps its 0.
        d.reject();
        return d.result();
    });
    QTest::mouseClick(&View(), Qt::RightButton, {}, PixelOf(5, 5));
    EXPECT_EQ(Doc().TileAt(MapX(5), MapY(5)), 0);
}

TEST_F(MapEditorTest, TheEditorStaysOffOnceABaseIsFounded) {
    frame.RunCommand(cmd::kMapEditor);
    // Setting kStatusBaseEstablished on the local player is enough for the next command update to
    // switch the editor off.
    Doc().players[0].SetStatus(Doc().players[0].Status() | kStatusBaseEstablished);
    frame.UpdateCommands();
    EXPECT_FALSE(frame.Action(cmd::kMapEditor)->isChecked()) << "the editor switched itself off";
    QStringList texts;
    // The next message box is answered with Ok and its text collected, so the refusal can be
    // checked word for word.
    test::AnswerBoxes({QMessageBox::Ok}, &texts);
    frame.RunCommand(cmd::kMapEditor);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], QStringLiteral("Der Karteneditor kann nicht aktiviert werden\nwenn Sie mit einem "
                                       "Corvanet Server verbunden\nsind, oder sich Einheiten auf dem "
                                       "Spielfeld befinden!"));
    EXPECT_FALSE(Child().Editor().Active());
}

TEST_F(MapEditorTest, NewMapRoundsItsSizeAndPropertiesKeepIt) {
    frame.RunCommand(cmd::kMapEditor);
    AnswerDialogs([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("New Battlefield"));
        auto* width = d.findChild<QLineEdit*>(QStringLiteral("width"));
        auto* height = d.findChild<QLineEdit*>(QStringLiteral("height"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("name"))->text(), QStringLiteral("NewMap"));
        width->setText(QStringLiteral("101"));
        // The edit rounds its value only when editingFinished fires, so the test emits it itself:
        // 101 becomes 100 and 50 becomes 48.
        emit width->editingFinished();
        EXPECT_EQ(width->text(), QStringLiteral("100"));
        height->setText(QStringLiteral("50"));
        emit height->editingFinished();
        EXPECT_EQ(height->text(), QStringLiteral("48"));
        auto* players = d.findChild<QLineEdit*>(QStringLiteral("maxPlayers"));
        players->setText(QStringLiteral("3"));
        // With 3 players, accept leaves the dialog unaccepted, so the seam changes the value to 6
        // and accepts again.
        d.accept();
        EXPECT_FALSE(d.result() == QDialog::Accepted) << "3 players are refused";
        players->setText(QStringLiteral("6"));
        d.accept();
        return d.result();
    });
    ASSERT_TRUE(frame.RunCommand(cmd::kNewMap));
    EXPECT_EQ(Doc().width, 100);
    EXPECT_EQ(Doc().height, 48);
    EXPECT_EQ(Doc().maxPlayers, 6);
    EXPECT_EQ(Doc().Description(), "My Latest Creation!");
    EXPECT_EQ(View().Geometry().map.width, 100) << "the view took the new size";

    AnswerDialogs([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Map Properties"));
        auto* width = d.findChild<QLineEdit*>(QStringLiteral("width"));
        // The width field is disabled in the properties dialog, so the 200 typed into it does not
        // change the map.
        EXPECT_FALSE(width->isEnabled());
        width->setText(QStringLiteral("200"));
        d.findChild<QPlainTextEdit*>(QStringLiteral("hints"))
            ->setPlainText(QStringLiteral("Über die Brücke"));
        for (QCheckBox* box : d.findChildren<QCheckBox*>())
            box->setChecked(true);
        d.accept();
        return d.result();
    });
    ASSERT_TRUE(frame.RunCommand(cmd::kMapProperties));
    EXPECT_EQ(Doc().width, 100);
    // The hints are stored as single bytes, with "Ü" and "ü" held as 0xDC and 0xFC.
    EXPECT_EQ(Doc().Hints(), "\xDC"
                             "ber die Br\xFC"
                             "cke");
    // With every box checked, the map flags read 3 and north-south wrapping is on.
    EXPECT_EQ(Doc().mapFlags, 3);
    EXPECT_EQ(Doc().wrapNorthSouth, 1);
}

TEST_F(MapEditorTest, SaveAndLoadGoThroughTheMapFileAndABadFileLosesNothing) {
    frame.RunCommand(cmd::kMapEditor);
    frame.RunCommand(cmd::kToolWreck);
    // PaintAt paints straight into the map at map coordinates, without going through the view.
    Child().Editor().PaintAt(7, 7);
    const QString stored = dir_.filePath(QStringLiteral("Wrack"));
    // Saving is given a name without an extension, and the save adds ".Map". Loading is given that
    // same ".Map" file.
    Seams().chooseMapFile = [&](QWidget*, bool save, const QString&) {
        return save ? stored : dir_.filePath(QStringLiteral("Wrack.Map"));
    };
    ASSERT_TRUE(frame.RunCommand(cmd::kSaveMap));
    CCorvane95Map reread;
    LoadMapFile(reread, (stored + QStringLiteral(".Map")).toStdString());
    EXPECT_EQ(reread.TileAt(7, 7), 129);
    EXPECT_EQ(Doc().MapPath(), (stored + QStringLiteral(".Map")).toStdString());

    Child().Editor().Run(cmd::kToolDesert);
    Child().Editor().PaintAt(20, 20);
    // Loading replaces the map, so the desert painted at 20,20 is gone and the saved wreck at 7,7
    // comes back.
    ASSERT_TRUE(frame.RunCommand(cmd::kLoadMap));
    EXPECT_EQ(Doc().TileAt(20, 20), 0);
    EXPECT_EQ(Doc().TileAt(7, 7), 129);
    EXPECT_FALSE(Child().Editor().Session().CanUndo()) << "a loaded map starts a fresh history";

    QFile bad(dir_.filePath(QStringLiteral("Bad.Map")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("CVX9 not a map");
    bad.close();
    Seams().chooseMapFile = [&](QWidget*, bool, const QString&) { return bad.fileName(); };
    QStringList texts;
    test::AnswerBoxes({QMessageBox::Ok}, &texts);
    frame.RunCommand(cmd::kLoadMap);
    // The refused file raises one message, and the open map keeps its tiles.
    EXPECT_EQ(texts, QStringList{QStringLiteral("Wrong MAP version")});
    EXPECT_EQ(Doc().TileAt(7, 7), 129);
}

TEST_F(MapEditorTest, TheNewGameDialogsEditorButtonOpensABattlefieldForMapEditor) {
    // Every dialog the editor opens is accepted as shown.
    AnswerDialogs([](QDialog& d) {
        d.accept();
        return d.result();
    });
    auto doc = std::make_unique<CCorvane95Doc>();
    ASSERT_TRUE(frame.NewEditorDocument(std::move(doc), 1000));
    EXPECT_EQ(Doc().players[0].Name(), "MapEditor");
    EXPECT_EQ(Doc().localPlayer, 0);
    EXPECT_EQ(Doc().width, 100);
    EXPECT_TRUE(Child().Editor().Active());
    // The first label in the status bar carries the editor's greeting.
    EXPECT_EQ(frame.statusBar()->findChildren<QLabel*>().constFirst()->text(), QStringLiteral("Viel Spaß!"));

    AnswerDialogs([](QDialog& d) {
        d.reject();
        return d.result();
    });
    // Rejecting the dialog makes NewEditorDocument return false.
    EXPECT_FALSE(frame.NewEditorDocument(std::make_unique<CCorvane95Doc>(), 1000)) << "cancelled";
}

TEST_F(MapEditorTest, UnsavedPaintingIsKeptEveryMinuteAndOfferedBackAfterACrash) {
    ASSERT_TRUE(frame.RunCommand(cmd::kMapEditor));
    MapEditor& editor = Child().Editor();
    const QString autosave = MapEditor::AutosavePath();
    // The autosave file is removed first, so the checks see only what this test writes.
    QFile::remove(autosave);
    editor.Autosave();
    EXPECT_FALSE(QFileInfo::exists(autosave)) << "nothing painted, nothing kept";
    editor.PaintAt(10, 10);
    const TileCode painted = Doc().TileAt(10, 10);
    ASSERT_NE(painted, 0);
    editor.Autosave(); // what the minute's timer does
    ASSERT_TRUE(QFileInfo::exists(autosave));
    CCorvane95Doc kept;
    LoadMapFile(kept, autosave.toStdString());
    EXPECT_EQ(kept.TileAt(10, 10), painted);

    // The client ended without closing the window: the next start offers the map back, unsaved.
    QTimer::singleShot(50, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    // A second frame stands for the client's next start.
    CMainFrame next;
    ASSERT_TRUE(next.OfferEditorAutosave());
    ASSERT_NE(next.ActiveChild(), nullptr);
    MapEditor& back = next.ActiveChild()->Editor();
    EXPECT_TRUE(back.Active());
    EXPECT_TRUE(back.Session().Modified());
    EXPECT_EQ(next.ActiveChild()->Document().TileAt(10, 10), painted);
    // The map offered back has no file path, and its session is marked modified.
    EXPECT_EQ(next.ActiveChild()->Document().MapPath(), "");

    // Saved under a name, nothing is left to offer.
    const QString saved = dir_.filePath(QStringLiteral("Neu.Map"));
    Seams().chooseMapFile = [saved](QWidget*, bool, const QString&) { return saved; };
    // Saving under a name removes the autosave file and clears the modified mark.
    ASSERT_TRUE(next.RunCommand(cmd::kSaveMap));
    EXPECT_FALSE(QFileInfo::exists(autosave));
    EXPECT_FALSE(back.Session().Modified());
}

} // namespace
} // namespace corvane
