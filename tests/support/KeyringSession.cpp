#include "support/KeyringSession.h"

#include "support/Patience.h"

#include <gio/gio.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <csignal>
#include <stdexcept>

#include <sys/prctl.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

/// No service files: nothing is started on demand, so that a bus without the keyring stays without one.
constexpr auto BUS_CONFIGURATION = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
constexpr auto PASSWORD = "domivo";

} // namespace

KeyringSession::KeyringSession(Keyring keyring)
{
    startBus();
    // The desktop decides which keyring the library picks.
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_SESSION_VERSION", "KDE_FULL_SESSION"})
        qunsetenv(name);
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toLocal8Bit());
    // The process's one connection to the session bus, made now and kept, so that the end of this bus does not end
    // the process too, as it would end a program of the desktop session.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr))
        g_dbus_connection_set_exit_on_close(bus, FALSE);
    if (keyring != Keyring::None)
        startKeyring();
    if (keyring == Keyring::Locked)
        askSecrets({"/org/freedesktop/secrets", "org.freedesktop.Secret.Service.Lock",
                    "array:objpath:/org/freedesktop/secrets/collection/login"});
}

KeyringSession::~KeyringSession()
{
    for (QProcess* process : {&keyring_, &bus_}) {
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished();
    }
}

void KeyringSession::prepare(QProcess& daemon, const QString& name)
{
    // Output inherited from a test runner would keep it waiting for as long as the daemon lives.
    daemon.setStandardErrorFile(folder_.filePath(name + ".log"));
    daemon.setChildProcessModifier([parent = getpid()] {
        // Killed with the test, even when the test is killed or crashes; a parent gone already is gone for good.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
    });
}

void KeyringSession::startBus()
{
    QFile configuration(folder_.filePath("bus.conf"));
    if (!configuration.open(QFile::WriteOnly))
        throw std::runtime_error("Cannot write the bus configuration");
    configuration.write(QString(BUS_CONFIGURATION).arg(folder_.path()).toUtf8());
    configuration.close();

    prepare(bus_, "bus");
    bus_.start("dbus-daemon", {"--nofork", "--print-address=1", "--config-file=" + configuration.fileName()});
    for (const QDeadlineTimer deadline(PATIENCE); !bus_.canReadLine() && !deadline.hasExpired();)
        bus_.waitForReadyRead(100);
    address_ = QString::fromLocal8Bit(bus_.readLine()).trimmed();
    if (address_.isEmpty())
        throw std::runtime_error("The session bus did not start: " + said("bus"));
}

void KeyringSession::startKeyring()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME"}) {
        const QString path = folder_.filePath(name);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(name, path);
    }
    keyring_.setProcessEnvironment(environment);
    prepare(keyring_, "keyring");
    // The password comes on the standard input; with it the new login keyring is made and unlocked.
    keyring_.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    keyring_.waitForStarted();
    keyring_.write(PASSWORD);
    keyring_.waitForBytesWritten();
    keyring_.closeWriteChannel();
    for (const QDeadlineTimer deadline(PATIENCE); !isServed(); QThread::msleep(20)) {
        if (deadline.hasExpired() || keyring_.state() == QProcess::NotRunning)
            throw std::runtime_error("The keyring did not come onto the bus: " +
                                     keyring_.readAllStandardOutput().toStdString() + said("keyring"));
    }
}

std::string KeyringSession::said(const QString& name) const
{
    QFile log(folder_.filePath(name + ".log"));
    return log.open(QFile::ReadOnly) ? log.readAll().toStdString() : std::string();
}

bool KeyringSession::holds(const QString& service, const QString& key) const
{
    // On the process's own connection, which answers within a fraction of a millisecond, not through a program.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GVariantBuilder attributes;
    g_variant_builder_init(&attributes, G_VARIANT_TYPE("a{ss}"));
    g_variant_builder_add(&attributes, "{ss}", "server", service.toUtf8().constData());
    g_variant_builder_add(&attributes, "{ss}", "user", key.toUtf8().constData());
    GVariant* found = g_dbus_connection_call_sync(
        bus, "org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "SearchItems",
        g_variant_new("(a{ss})", &attributes), G_VARIANT_TYPE("(aoao)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    g_object_unref(bus);
    if (found == nullptr)
        throw std::runtime_error("The keyring did not answer a search");
    GVariant* unlocked = g_variant_get_child_value(found, 0);
    GVariant* locked = g_variant_get_child_value(found, 1);
    const bool any = g_variant_n_children(unlocked) + g_variant_n_children(locked) > 0;
    g_variant_unref(unlocked);
    g_variant_unref(locked);
    g_variant_unref(found);
    return any;
}

QByteArray KeyringSession::askSecrets(const QStringList& call) const
{
    QProcess ask;
    ask.start("dbus-send", QStringList{"--bus=" + address_, "--print-reply", "--dest=org.freedesktop.secrets"} + call);
    ask.waitForFinished();
    return ask.readAllStandardOutput();
}

bool KeyringSession::isServed() const
{
    QProcess ask;
    ask.start("dbus-send",
              {"--bus=" + address_, "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
               "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"});
    ask.waitForFinished();
    return ask.readAllStandardOutput().contains("boolean true");
}

void KeyringSession::kill()
{
    keyring_.kill();
    keyring_.waitForFinished();
}

void KeyringSession::pause(bool paused) const
{
    ::kill(static_cast<pid_t>(keyring_.processId()), paused ? SIGSTOP : SIGCONT);
}
