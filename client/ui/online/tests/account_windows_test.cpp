// The account windows: the pages' checks, the packet-size slider, what the wizard's Finish writes, the
// sheet against a real server (filled by "UPDREG GETINFO", a password change, a refused change, a lost
// connection), "&Geh", the local status pages, and the password store's fallback to a private file.
#include "ui/app_settings.h"
#include "ui/online/account_windows.h"
#include "ui/online/identity_settings.h"
#include "ui/online/online_connection.h"

#include "client/net/login.h"
#include "game/testing/server_process.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {

// One temporary directory for the whole run, made on first call and kept until exit; it holds the
// dead bus path and the settings path, so no test reads or writes the user's own configuration.
QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

// Builds the one QApplication on first call. argc and argv are static because QApplication keeps
// references to them for as long as it lives.
QApplication& App() {
    static int argc = 1;
    static char name[] = "corvane_online_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The platform plugin is chosen when QApplication is built, so this must be set before the
        // constructor for windows to show without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A session bus that is not there: the secret store must fail fast, never touch a real keyring.
        qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + Scratch().filePath("no-bus")).toUtf8());
        // Points every native-format user QSettings, in the tests and in the code under test, at
        // the scratch directory; it is set before the first QSettings is made.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Scratch().filePath("config"));
        auto* a = new QApplication(argc, argv);
        // Relative paths now resolve against the test game directory: the shipped server address
        // list and the map files that the other tests read through QDir::current().
        QDir::setCurrent(QStringLiteral(CORVANE_TEST_GAME_DIR));
        return a;
    }();
    return *app;
}

// A fresh settings file, the application up, the secret store off unless a test wants it.
class Account : public ::testing::Test {
protected:
    // App() comes first so the environment and the settings path are in place before the clear
    // touches any settings; the clear drops whatever the previous test stored.
    void SetUp() override {
        App();
        QSettings(QStringLiteral("Tessarine"), QStringLiteral("Corvane")).clear();
        UseSecretStore(false);
    }
    // The connection is a process-wide singleton, so deleting it here keeps one test's login from
    // reaching the next.
    void TearDown() override { OnlineConnection::Instance().Delete(); }
};

// Reads a key in the "Corvanet/" group of the same settings that SetUp clears; a missing key comes
// back as an empty string.
QString Setting(const char* name) {
    return QSettings(QStringLiteral("Tessarine"), QStringLiteral("Corvane"))
        .value(QStringLiteral("Corvanet/") + QString::fromLatin1(name))
        .toString();
}
// An empty stored value counts the same as an absent one.
bool HasSetting(const char* name) {
    return !Setting(name).isEmpty();
}

// Looks a child up by object name; when none matches, it records a non-fatal failure naming it and
// returns null.
template <class T>
T* Child(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Answers the next message boxes in turn, one button each, and keeps their texts.
void AnswerBoxes(std::vector<QMessageBox::StandardButton> buttons, QStringList* texts, int tries = 200) {
    // An empty list ends the chain.
    if (buttons.empty())
        return;
    // The timer runs inside the event loop of the modal box, so a button can be clicked while the
    // code under test blocks in exec(). Until a visible modal box appears it polls every 5 ms, up
    // to `tries` times, and then gives up without recording anything.
    QTimer::singleShot(5, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (tries > 0)
                AnswerBoxes(buttons, texts, tries - 1);
            return;
        }
        texts->append(box->text());
        // The next answer is armed before the click, because closing this box may lead straight to
        // the next one. The rest of the buttons are copied in and the wait starts again at the
        // default tries; for {Yes, Ok} the first box gets Yes and the second gets Ok.
        AnswerBoxes({buttons.begin() + 1, buttons.end()}, texts);
        box->button(buttons.front())->click();
    });
}

// Where the status buttons would send the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to Open, in the order it came.
    QList<QUrl> opened;
public slots:
    // Registered by name as the URL handler, so it must stay a slot with this signature.
    void Open(const QUrl& url) { opened.append(url); }
};

TEST_F(Account, PageChecks) {
    struct AliasCase {
        const char* typed;
        const char* stored;
        bool valid;
    };
    // The alias is trimmed and only its first letter is raised ("  anna " becomes "Anna", "dr.
    // who" becomes "Dr. who"). The character check accepts umlauts, hyphen, dot and space, and
    // rejects digits and underscores.
    for (const AliasCase& c : std::initializer_list<AliasCase>{{"  anna ", "Anna", true},
                                                               {"jörg-peter", "Jörg-peter", true},
                                                               {"dr. who", "Dr. who", true},
                                                               {"anna2", "Anna2", false},
                                                               {"r2d2", "R2d2", false},
                                                               {"anna_b", "Anna_b", false}}) {
        const QString alias = NormalisedAlias(QString::fromUtf8(c.typed));
        EXPECT_EQ(alias, QString::fromUtf8(c.stored));
        EXPECT_EQ(AliasCharactersValid(alias), c.valid) << c.typed;
    }

    // Valid means a non-empty host, a colon and a non-empty port; "a:1" passes, while a missing
    // host, a missing port or no colon at all fails.
    for (const auto& [address, valid] :
         std::initializer_list<std::pair<const char*, bool>>{{"127.0.0.1:22220", true},
                                                             {"a:1", true},
                                                             {"ab", false},
                                                             {":22220", false},
                                                             {"corvanet.example:", false},
                                                             {"localhost", false}})
        EXPECT_EQ(ServerAddressValid(QString::fromLatin1(address)), valid) << address;

    struct InfoCase {
        const char *name, *location, *email;
        InfoField field;
        const char* message;
    };
    const char* fill = account_text::kFillAllFields;
    const char* letters = account_text::kOnlyLetters;
    // Each field is trimmed before it is checked, and the first failing field wins, in the order
    // real name, location, e-mail. After trimming, two characters are too few ("Al", "ab") and
    // three are enough ("a@b"), which gives kFillAllFields. A digit in the name or a slash in the
    // location gives kOnlyLetters, but a digit in the location passes ("Köln 2"). A passing entry
    // gives InfoField::None and a null message.
    for (const InfoCase& c : std::initializer_list<InfoCase>{
             {"Anna Berg", "Berlin", "None", InfoField::None, nullptr},
             {"  Sean O'Neil-Berg ", " Köln 2 ", "a@b", InfoField::None, nullptr},
             {"  Al ", "Berlin", "None", InfoField::RealName, fill}, // trimmed first
             {"Anna", "B", "None", InfoField::Location, fill},
             {"Anna", "Berlin", "ab", InfoField::Email, fill},
             {"Al", "B", "ab", InfoField::RealName, fill}, // the first short field
             {"Anna 2", "Berlin", "None", InfoField::RealName, letters},
             {"Anna", "Berlin/Mitte", "None", InfoField::Location, letters}}) {
        const InfoProblem p =
            CheckInfo(QString::fromUtf8(c.name), QString::fromUtf8(c.location), QString::fromUtf8(c.email));
        EXPECT_EQ(p.field, c.field) << c.name << " / " << c.location;
        EXPECT_STREQ(p.message, c.message) << c.name << " / " << c.location;
    }
}

TEST_F(Account, SliderPositionsAndPacketSizes) {
    // Sizes are clamped at both ends: 256 or less gives position 0, and 65536 or more gives 6.
    // In-between sizes that are not on a step still land on one (1000 gives 2, 3000 gives 4).
    for (const auto& [size, position] : std::initializer_list<std::pair<int, int>>{
             {2048, 3}, {256, 0}, {100, 0}, {1000, 2}, {3000, 4}, {65536, 6}, {100000, 6}})
        EXPECT_EQ(PacketSizePosition(size), position) << size;
    // Every one of the seven positions survives the trip from position to size and back.
    for (int position = 0; position < 7; ++position)
        EXPECT_EQ(PacketSizePosition(PacketSizeAt(position)), position);
}

TEST_F(Account, WizardFinishWritesAllButPasswordAndRealName) {
    // The stored size 2048 must show up on the server page as slider position 3.
    WriteServerSetting("127.0.0.1:22220", 2048);
    Identity stored = ReadIdentity();
    SetupWizard wizard(stored);
    wizard.show();
    auto* next = Child<QAbstractButton>(wizard, "next");
    auto* finish = Child<QAbstractButton>(wizard, "finish");
    EXPECT_EQ(wizard.currentId(), 0);
    EXPECT_TRUE(next->isEnabled());
    next->click();

    // Login: Next once alias and password have two characters; the confirmation must match.
    ASSERT_EQ(wizard.currentPage()->objectName(), QStringLiteral("loginPage"));
    auto* alias = Child<QLineEdit>(wizard, "alias");
    auto* password = Child<QLineEdit>(wizard, "password");
    auto* confirmation = Child<QLineEdit>(wizard, "confirmation");
    // The limits are 15 characters for the alias and 8 for the password.
    EXPECT_EQ(alias->maxLength(), 15);
    EXPECT_EQ(password->maxLength(), 8);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(confirmation->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(next->isEnabled());
    alias->setText(QStringLiteral("  anna"));
    password->setText(QStringLiteral("geheim"));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(confirmation->isEnabled());
    // A confirmation that differs keeps the wizard on the login page and shows a modal box, so the
    // box answerer is armed before each click that opens one.
    confirmation->setText(QStringLiteral("gehein"));
    QStringList shown;
    AnswerBoxes({QMessageBox::Ok}, &shown);
    next->click();
    EXPECT_EQ(wizard.currentPage()->objectName(), QStringLiteral("loginPage"));
    confirmation->setText(QStringLiteral("geheim"));
    // With the confirmation fixed, a digit in the alias is now the failure; the order of the
    // collected texts shows that the password check runs before the alias check.
    alias->setText(QStringLiteral("anna2"));
    AnswerBoxes({QMessageBox::Ok}, &shown);
    next->click();
    EXPECT_EQ(wizard.currentPage()->objectName(), QStringLiteral("loginPage"));
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8(account_text::kPasswordsDiffer),
                                  QString::fromUtf8(account_text::kOnlyLetters)}));
    // A passing Next writes the normalised alias back into the field.
    alias->setText(QStringLiteral(" anna "));
    next->click();
    EXPECT_EQ(alias->text(), QStringLiteral("Anna"));

    // Server: the stored size on the slider, the shipped address list, Next only with a valid address.
    ASSERT_EQ(wizard.currentPage()->objectName(), QStringLiteral("serverPage"));
    auto* address = Child<QComboBox>(wizard, "address");
    EXPECT_EQ(Child<QSlider>(wizard, "packetSize")->value(), 3);
    EXPECT_GE(address->findText(QStringLiteral("127.0.0.1:22220")), 0) << "Servers.Txt";
    // The "go" button exists on this page but stays hidden in the wizard; the account sheet shows
    // it.
    EXPECT_FALSE(Child<QPushButton>(wizard, "go")->isVisible());
    // An address without a port fails the address check, and Next follows the text as it changes.
    address->setEditText(QStringLiteral("localhost"));
    EXPECT_FALSE(next->isEnabled());
    address->setEditText(QStringLiteral("127.0.0.1:22220"));
    EXPECT_TRUE(next->isEnabled());
    next->click();

    // Info: Finish only when every field passes.
    ASSERT_EQ(wizard.currentPage()->objectName(), QStringLiteral("infoPage"));
    EXPECT_FALSE(finish->isEnabled());
    Child<QLineEdit>(wizard, "realName")->setText(QStringLiteral("Anna Berg"));
    Child<QLineEdit>(wizard, "location")->setText(QStringLiteral("Berlin"));
    Child<QLineEdit>(wizard, "email")->setText(QStringLiteral("anna@example.org"));
    // The combo's item text is stored, not its index.
    Child<QComboBox>(wizard, "where")->setCurrentIndex(2);
    EXPECT_TRUE(finish->isEnabled());
    finish->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);

    // The packet size is written from the slider even though the test never moved it.
    EXPECT_EQ(Setting("Server"), QStringLiteral("127.0.0.1:22220"));
    EXPECT_EQ(Setting("PacketSize"), QStringLiteral("2048"));
    EXPECT_EQ(Setting("Alias"), QStringLiteral("Anna"));
    EXPECT_EQ(Setting("Email"), QStringLiteral("anna@example.org"));
    EXPECT_EQ(Setting("Location"), QStringLiteral("Berlin"));
    EXPECT_EQ(Setting("Where"), Child<QComboBox>(wizard, "where")->itemText(2));
    EXPECT_FALSE(HasSetting("Password")) << "only a login stores the password";
    EXPECT_FALSE(HasSetting("RealName"));
    // The password and the real name are not stored but still reach the caller through Values().
    EXPECT_EQ(wizard.Values().password, "geheim");
    EXPECT_EQ(wizard.Values().realName, "Anna Berg");
}

TEST_F(Account, SheetOffLineWritesThePagesAndGoesOn) {
    WriteAlias("Anna");
    WritePassword("geheim");
    WriteRealName("Anna Berg");
    // The arguments are e-mail, location and "where", so the e-mail is left missing here.
    WriteContact("", "Berlin", "");
    AccountSheet sheet(OnlineConnection::Instance());
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Corvanet Account"));
    auto* tabs = Child<QTabWidget>(sheet, "tabs");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Login"));
    // Off line, what is stored stays; only the missing e-mail is asked for.
    EXPECT_TRUE(Child<QLineEdit>(sheet, "alias")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(sheet, "confirmation")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(sheet, "realName")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(sheet, "location")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(sheet, "email")->isEnabled());
    Child<QLineEdit>(sheet, "email")->setText(QStringLiteral("None"));

    // The status page and the control centre are our own pages beside the program, with nothing of
    // the player in their address.
    UrlCatcher catcher;
    // Sends file: URLs to the catcher instead of the desktop; the handler is removed again before
    // the catcher goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    Child<QPushButton>(sheet, "status")->click();
    Child<QPushButton>(sheet, "controlCentre")->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.opened.size(), 2);
    // Each page must be an existing local file, and its URL has no query and does not contain the
    // alias.
    for (const QUrl& url : catcher.opened) {
        EXPECT_TRUE(QFile::exists(url.toLocalFile())) << url.toString().toStdString();
        EXPECT_FALSE(url.hasQuery());
        EXPECT_FALSE(url.toString().contains(QStringLiteral("Anna")));
    }

    auto* go = Child<QPushButton>(sheet, "go");
    ASSERT_TRUE(go->isEnabled());
    // Going on accepts the sheet, asks for a connection afterwards, writes the typed e-mail and
    // leaves the stored password as it was.
    go->click();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_TRUE(sheet.ConnectAfter());
    EXPECT_EQ(Setting("Email"), QStringLiteral("None"));
    EXPECT_EQ(ReadPassword(), "geheim");
}

std::unique_ptr<test::ServerProcess> StartServer() {
    // The server data directory is unique to this process and this test, so parallel runs and
    // later tests never share server state; SERVER and CORVANE_TEST_GAME_DIR come from the build.
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("corvane-account-" + std::to_string(::getpid()) + "-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                                .string();
    return std::make_unique<test::ServerProcess>(SERVER, dir, CORVANE_TEST_GAME_DIR,
                                                 std::vector<std::string>{"--password-cost", "minimal"});
}

// Logs Anna in through the application's connection, making her account on the way, and stores her
// identity as a finished login does.
void LogInAnna(const test::ServerProcess& server) {
    const std::string address = "127.0.0.1:" + std::to_string(server.Port());
    WriteServerSetting(address, 1024);
    WriteAlias("Anna");
    WritePassword("geheim");
    WriteRealName("Anna Berg");
    WriteContact("anna@example.org", "Berlin", "Von Freunden");
    OnlineConnection& connection = OnlineConnection::Instance();
    // A failed ASSERT here returns only from this helper; the calling test carries on.
    ASSERT_TRUE(connection.Open(nullptr, address));
    // The identity is read back from the settings just written, the same way a real login takes
    // it.
    const LoginOutcome outcome = LogIn(*connection.Socket(), ReadIdentity(), 42, connection.Key());
    ASSERT_EQ(outcome.result, LoginResult::LoggedIn) << outcome.text;
}

TEST_F(Account, SheetReadsTheAccountAndChangesThePassword) {
    auto server = StartServer();
    LogInAnna(*server);
    OnlineConnection& connection = OnlineConnection::Instance();
    {
        AccountSheet sheet(connection);
        sheet.show();
        // Lost() is false once the sheet has read the account from the live connection.
        ASSERT_FALSE(sheet.Lost());
        // "UPDREG GETINFO" filled it; the name and the address cannot change under a login.
        auto* alias = Child<QLineEdit>(sheet, "alias");
        EXPECT_EQ(alias->text(), QStringLiteral("Anna"));
        EXPECT_FALSE(alias->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(sheet, "realName")->text(), QStringLiteral("Anna Berg"));
        EXPECT_EQ(Child<QLineEdit>(sheet, "location")->text(), QStringLiteral("Berlin"));
        EXPECT_EQ(Child<QLineEdit>(sheet, "email")->text(), QStringLiteral("anna@example.org"));
        EXPECT_FALSE(Child<QComboBox>(sheet, "address")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(sheet, "go")->isEnabled());
        EXPECT_FALSE(Child<QLineEdit>(sheet, "confirmation")->isEnabled());

        // A password the server refuses keeps the sheet open and the stored one as it was.
        Child<QLineEdit>(sheet, "password")->setText(QStringLiteral("x"));
        Child<QLineEdit>(sheet, "confirmation")->setText(QStringLiteral("x"));
        QStringList shown;
        AnswerBoxes({QMessageBox::Yes, QMessageBox::Ok}, &shown);
        Child<QPushButton>(sheet, "ok")->click();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0], QString::fromUtf8(account_text::kAskPasswordChange));
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(ReadPassword(), "geheim");

        // A good one goes through, with the new location.
        Child<QLineEdit>(sheet, "password")->setText(QStringLiteral("neu123"));
        Child<QLineEdit>(sheet, "confirmation")->setText(QStringLiteral("neu123"));
        Child<QLineEdit>(sheet, "location")->setText(QStringLiteral("Hamburg"));
        shown.clear();
        // This time only the question appears, with no error box after it, and the sheet is
        // accepted.
        AnswerBoxes({QMessageBox::Yes}, &shown);
        Child<QPushButton>(sheet, "ok")->click();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
    }
    // These are read after the sheet has been destroyed at the end of the block; the alias stays
    // unchanged.
    EXPECT_EQ(ReadPassword(), "neu123");
    EXPECT_EQ(Setting("Location"), QStringLiteral("Hamburg"));
    EXPECT_EQ(Setting("Alias"), QStringLiteral("Anna"));

    // The server took both: a new login with the new password sees Hamburg.
    connection.Delete();
    // A separate socket logs in again with the password now stored, which proves the server itself
    // kept the change.
    CClientSocket again;
    ASSERT_EQ(again.Connect("127.0.0.1", server->Port()), 0);
    const LoginResult result = LogIn(again, ReadIdentity(), 42, connection.Key()).result;
    // Either a fresh login or a resumed one counts.
    EXPECT_TRUE(result == LoginResult::LoggedIn || result == LoginResult::Resumed);
    // The reply gives the alias, a masked password and the location, one per line, in this order.
    again.SendLine("UPDREG GETINFO");
    for (const char* expected : {"Anna", "********", "Hamburg"})
        EXPECT_EQ(again.ReadLine(), expected);
    // The new password must not appear anywhere in the server's log.
    const std::string log = server->Log();
    EXPECT_EQ(log.find("neu123"), std::string::npos) << "a password reached the log";
}

TEST_F(Account, ALostConnectionClosesTheSheet) {
    auto server = StartServer();
    LogInAnna(*server);
    int dropped = 0;
    OnlineConnection& connection = OnlineConnection::Instance();
    // Counts the drop-connection commands the connection posts; each comparison adds 0 or 1.
    connection.postCommand = [&](int command) { dropped += command == cmd::kDropConnection; };
    AccountSheet sheet(connection);
    sheet.show();
    ASSERT_FALSE(sheet.Lost());
    // The server dies without closing anything, so the sheet's exchange on OK fails.
    server->Kill9();
    Child<QLineEdit>(sheet, "location")->setText(QStringLiteral("Hamburg"));
    Child<QPushButton>(sheet, "ok")->click();
    // The singleton outlives this test, so the hook that refers to the local counter is cleared
    // before the test ends.
    connection.postCommand = nullptr;
    // Exactly one drop is posted, the sheet is rejected and closed, and the new location is never
    // written.
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(Setting("Location"), QStringLiteral("Berlin"));
}

TEST_F(Account, WithoutASecretStoreThePasswordLivesInAPrivateFile) {
    UseSecretStore(true); // no session bus here: the store must give up at once
    WritePassword("geheim");
    EXPECT_EQ(ReadPassword(), "geheim");
    // With no secret store the password goes into the settings file, whose mode must be owner read
    // and write only, 0600.
    const QString file = SettingsFileName();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Rewriting the file for another setting keeps it private.
    WriteAlias("Anna");
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A cleared password is gone.
    WritePassword("");
    EXPECT_EQ(ReadPassword(), "");
}

} // namespace
} // namespace corvane

#include "account_windows_test.moc"
