// The identity settings, and the password kept in the desktop's secret store or, without one, in the
// settings file made private to the user.
#include "identity_settings.h"

#include "../app_settings.h"

#include "base/text_encoding.h"

#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>
#include <random>

namespace corvane {
namespace {

constexpr const char* kSection = "Corvanet";
constexpr const char* kPasswordName = "Password";
// Where the password stands in the secret store.
constexpr const char* kStoreService = "Tessarine Corvane";
constexpr const char* kStoreKey = "Corvanet/Password";
// A store that has not answered by then is taken to be absent: a session bus without a secret service
// can leave a request unanswered for half a minute.
constexpr int kStoreWaitMs = 3000;

bool storeInUse = true;

std::string Read(const char* name) {
    return Utf8ToCp1252(ReadSetting(kSection, name, ""));
}
void Write(const char* name, const std::string& cp1252) {
    WriteSetting(kSection, name, Cp1252ToUtf8(cp1252));
}

// The two numbers this installation sends with "LOGIN" and "REG": drawn once, kept from then on.
std::pair<std::uint32_t, std::uint32_t> InstallationNumbers() {
    std::uint32_t a = static_cast<std::uint32_t>(ReadSettingInt(kSection, "InstallA", 0));
    std::uint32_t b = static_cast<std::uint32_t>(ReadSettingInt(kSection, "InstallB", 0));
    if (a == 0 && b == 0) {
        std::random_device seed;
        a = seed() | 1u;
        b = seed();
        WriteSettingInt(kSection, "InstallA", static_cast<int>(a));
        WriteSettingInt(kSection, "InstallB", static_cast<int>(b));
    }
    return {a, b};
}

struct StoreAnswer {
    bool answered = false;
    QKeychain::Error error = QKeychain::NoError;
    QString text;
};

// Runs one job of the secret store and waits a short while for its answer, the windows still painting.
// A store that does not answer, or that is not there, is not asked again in this run.
StoreAnswer AskStore(QKeychain::Job* job) {
    auto answer = std::make_shared<StoreAnswer>();
    QEventLoop wait;
    QPointer<QEventLoop> waiting(&wait);
    QObject::connect(job, &QKeychain::Job::finished, job, [answer, waiting](QKeychain::Job* done) {
        answer->answered = true;
        answer->error = done->error();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            answer->text = read->textData();
        if (waiting)
            waiting->quit();
    });
    QTimer::singleShot(kStoreWaitMs, &wait, &QEventLoop::quit);
    job->setAutoDelete(true); // a late answer cleans up after itself
    job->start();
    if (!answer->answered)
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (!answer->answered || answer->error == QKeychain::NoBackendAvailable)
        storeInUse = false;
    return *answer;
}

template <class Job>
Job* StoreJob() {
    auto* job = new Job(QString::fromLatin1(kStoreService));
    job->setKey(QString::fromLatin1(kStoreKey));
    return job;
}

// The settings file holds a password only when no store does; then nobody else may read it.
void WritePasswordToFile(const std::string& cp1252) {
    Write(kPasswordName, cp1252);
    QFile::setPermissions(SettingsFileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

void UseSecretStore(bool use) {
    storeInUse = use;
}

std::string ReadServerSetting() {
    return ReadSetting(kSection, "Server", kDefaultServer);
}

std::string ReadAlias() {
    return Read("Alias");
}

std::string ReadPassword() {
    if (storeInUse) {
        const StoreAnswer answer = AskStore(StoreJob<QKeychain::ReadPasswordJob>());
        if (answer.answered && answer.error == QKeychain::NoError)
            return Utf8ToCp1252(answer.text.toStdString());
    }
    // No store, or nothing in it yet: the file (empty when the store holds the password).
    return Read(kPasswordName);
}

void WritePassword(const std::string& password) {
    if (password.empty()) {
        if (storeInUse)
            AskStore(StoreJob<QKeychain::DeletePasswordJob>());
        Write(kPasswordName, "");
        return;
    }
    if (storeInUse) {
        auto* job = StoreJob<QKeychain::WritePasswordJob>();
        job->setTextData(QString::fromStdString(Cp1252ToUtf8(password)));
        const StoreAnswer answer = AskStore(job);
        if (answer.answered && answer.error == QKeychain::NoError) {
            Write(kPasswordName, ""); // no copy left behind in the file
            return;
        }
    }
    WritePasswordToFile(password);
}

Identity ReadIdentity() {
    Identity id;
    id.alias = ReadAlias();
    id.password = ReadPassword();
    id.realName = Read("RealName");
    id.location = Read("Location");
    id.email = Read("Email");
    id.where = Read("Where");
    const int packet = ReadSettingInt(kSection, "PacketSize", 0);
    id.packetSize = packet == 0 ? 1024 : packet;
    std::tie(id.installA, id.installB) = InstallationNumbers();
    return id;
}

bool IdentityComplete(const Identity& id) {
    return id.alias.size() >= 2 && id.password.size() >= 2 && id.email.size() >= 2 &&
           id.location.size() >= 2 && id.realName.size() >= 2;
}

void WriteServerSetting(const std::string& server, int packetSize) {
    WriteSetting(kSection, "Server", server);
    WriteSettingInt(kSection, "PacketSize", packetSize);
}

void WriteAlias(const std::string& alias) {
    Write("Alias", alias);
}

void WriteRealName(const std::string& realName) {
    Write("RealName", realName);
}

void WriteContact(const std::string& email, const std::string& location, const std::string& where) {
    Write("Email", email);
    Write("Location", location);
    Write("Where", where);
}

} // namespace corvane
