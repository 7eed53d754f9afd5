/*
 * Holds this process's database connection under its own Qt connection name and opens it from a
 * link file. A SQL Server probe runs first when the link names a server, then the default data
 * sets are read. Queries, statements and transaction calls go through protokolliert, which logs a
 * DbError and sets or clears the connection-disturbed flag; rollbackTransaction does not. Building
 * a module makes it the global instance and its log the current GeneralLog; the destructor undoes
 * this only if no newer module has taken over. Each alive tick runs the update the caller
 * supplied; if it fails, the tick sets the abort flag, shows message 9600 and asks the program to
 * end.
 */
#include "data/Tdm1.h"

#include "app/AppState.h"
#include "app/Meldung.h"
#include "app/Messages.h"
#include "data/DatenbankUpdate.h"
#include "data/DbError.h"
#include "data/Installation.h"
#include "data/LinkFile.h"
#include "data/SqlServerProbe.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <type_traits>

namespace {
// The latest Tdm1 built; instance() returns it and it is null once that module is destroyed.
Tdm1* g_instance = nullptr;

} // namespace

// Shared by all instances so each gets its own connection name: the first is "rlw6-1", the second
// "rlw6-2", so modules in tests never share a QSqlDatabase connection.
int Tdm1::s_connectionCounter = 0;

Tdm1::Tdm1(QObject* parent) : QObject(parent) {
    m_connectionName = QStringLiteral("rlw6-%1").arg(++s_connectionCounter);
    // Gives dialect() an object before any connection exists; openDatabase replaces it with the
    // dialect of the driver it opened.
    m_dialect = SqlDialect::forDriver(QStringLiteral("QSQLITE"));
    // Only the interval is set here; tmrAliveTimer restarts the timer after each tick that
    // succeeds.
    m_tmrAlive.setInterval(1000);
    connect(&m_tmrAlive, &QTimer::timeout, this, &Tdm1::tmrAliveTimer);
    g_instance = this;
    GeneralLog::setCurrent(&m_log);
}

Tdm1::~Tdm1() {
    m_tmrAlive.stop();
    close();
    // Reset only when this module is still the current log and instance; a newer Tdm1 keeps both.
    if (GeneralLog::current() == &m_log)
        GeneralLog::setCurrent(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

Tdm1* Tdm1::instance() {
    return g_instance;
}

// An empty note means there is nothing to report; any other text is shown in a plain message box.
void Tdm1::InitializeLogging(const QStringList& arguments) {
    const QString note = m_log.initializeFromArguments(arguments);
    if (!note.isEmpty())
        PlainMessageBox(note);
}

bool Tdm1::ConnectToDatabase(const tInstallation& installation) {
    const QString title = QStringLiteral("ConnectToDatabase");
    m_log.add(title, QStringLiteral("UDL-Path: ") + installation.UDLPath);
    const QString linkFile = installation.linkFilePath();
    // The link file is checked before close() runs, so a bad link file returns false and leaves
    // any existing connection open.
    const bool linkOk = installation.IstUDLDateiKorrekt();
    m_log.add(title, QStringLiteral("Datei ist korrekt") + linkFile);
    if (!linkOk)
        return false;

    // The previous connection goes first, so a failure from here on leaves no connection open.
    close();
    const DatabaseLink link = DatabaseLink::fromProvider(DatabaseLink::readProvider(linkFile),
                                                         installation.UDLPath, AppPaths::configFilePath());
    m_log.add(title, QStringLiteral("Before Connect"));
    // A link error, a failed probe and a driver failure all end in message 9997, with the reason
    // put in place of %s.
    try {
        if (!link.error.isEmpty())
            throw DbError(link.error);
        // The probe runs only when the link names a server to probe. A non-empty answer stops the
        // attempt before the driver can block on a silent server.
        if (!link.serverToProbe.isEmpty()) {
            const QString unreachable =
                SqlServerProbe::pruefen(link.serverToProbe, DatabaseLink::kProbeDeadlineMs);
            if (!unreachable.isEmpty())
                throw DbError(unreachable);
        }
        openDatabase(link.driver, link.databaseName, link.connectOptions);
    } catch (const DbError& e) {
        QString text = MsgText(9997, QStringLiteral("Fehler bei Verbindung zur Datenbank: %s."));
        text.replace(QStringLiteral("%s"), e.message());
        ZeigeFehler(9997, text, 0, false);
        return false;
    }
    m_log.add(title, QStringLiteral("After Connect"));

    // An older database is brought up to date; a failed step never stops the start.
    tDatenbankUpdate(*this).Ausfuehren();

    m_log.add(title, QStringLiteral("Before Close"));
    // If the default data sets fail after a successful open, the connection is closed again, so
    // false never leaves a half-ready connection.
    try {
        openDefaultDataSets();
    } catch (const DbError& e) {
        QString text = MsgText(9997, QStringLiteral("Fehler bei Verbindung zur Datenbank: %s."));
        text.replace(QStringLiteral("%s"), e.message());
        ZeigeFehler(9997, text, 0, false);
        close();
        return false;
    }
    return true;
}

void Tdm1::openDatabase(const QString& driver, const QString& databaseName, const QString& connectOptions) {
    close();
    // The driver is registered under this instance's name. If its plugin is missing the handle is
    // invalid, and the name is removed again so a later call can register it.
    m_db = QSqlDatabase::addDatabase(driver, m_connectionName);
    if (!m_db.isValid()) {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("Datenbanktreiber %1 nicht verfügbar").arg(driver));
    }
    m_db.setDatabaseName(databaseName);
    m_db.setConnectOptions(connectOptions);
    if (driver == QLatin1String("QSQLITE") && !QFile::exists(databaseName)) {
        // SQLite would create an empty file; a missing tournament database is a connection failure.
        const QString text = QStringLiteral("Datenbankdatei nicht gefunden: ") + databaseName;
        close();
        throw DbError(text);
    }
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        // Prefers the server's own text and adds the driver text in brackets only when it is not
        // already in it: database text "A" with driver text "B" gives "A (B)".
        QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        if (!error.driverText().isEmpty() && !text.contains(error.driverText()))
            text += QStringLiteral(" (") + error.driverText() + QLatin1Char(')');
        close();
        throw DbError(text.trimmed());
    }
    // The dialect changes only after a successful open; a failed open keeps the previous one.
    m_dialect = SqlDialect::forDriver(driver);
    m_dialect->prepareConnection(m_db);
}

void Tdm1::close() {
    // Results hold no statements; the connection is released before its name is removed.
    m_queAltersgruppen = ResultSet();
    // The depth is reset with the connection because no transaction survives it.
    m_transactionDepth = 0;
    // The validity check makes close() safe to call again, for example from the destructor after a
    // failed open.
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool Tdm1::isOpen() const {
    return m_db.isValid() && m_db.isOpen();
}

// Returns whatever fn returns. if constexpr is needed because a void result cannot be stored in a
// variable. A success clears the disturbed flag. A DbError sets the flag from its own
// classification, is logged with its message and statement, and is rethrown unchanged. Other
// exceptions pass through and leave the flag alone.
template <typename Fn> auto Tdm1::protokolliert(Fn&& fn) -> decltype(fn()) {
    try {
        if constexpr (std::is_void_v<decltype(fn())>) {
            fn();
            m_verbindungGestoert = false;
        } else {
            auto ergebnis = fn();
            m_verbindungGestoert = false;
            return ergebnis;
        }
    } catch (const DbError& e) {
        m_verbindungGestoert = e.verbindungGestoert();
        qCWarning(rlw6Data).noquote() << "statement failed:" << e.message() << "| SQL:" << e.statement();
        throw;
    }
}

// Only SQLite connections with a real file are checked; an empty name and ":memory:" have no file
// to lose. The flag is set by hand because this throw does not go through protokolliert.
void Tdm1::DateiVorhandenPruefen() {
    if (!m_dialect->isSqlite() || !m_db.isValid())
        return;
    const QString datei = m_db.databaseName();
    if (datei.isEmpty() || datei == QLatin1String(":memory:") || QFile::exists(datei))
        return;
    m_verbindungGestoert = true;
    throw DbError(QStringLiteral("Datenbankdatei nicht gefunden: ") + datei);
}

// The open check sits inside the wrapper, so "no connection" is also logged with its statement and
// sets the flag.
ResultSet Tdm1::runQuery(const QString& sql, const QVariantMap& params, int timeoutSeconds) {
    return protokolliert([&] {
        if (!isOpen())
            throw DbError(QStringLiteral("Keine Verbindung zur Datenbank"), sql);
        return m_dialect->select(m_db, sql, params, timeoutSeconds);
    });
}

ResultSet Tdm1::DBSelect(const QString& sql, const QVariantMap& params) {
    // No timeout: 0 waits as long as the statement takes.
    return runQuery(sql, params);
}

std::unique_ptr<ResultSet> Tdm1::DBNewQuery(const QString& sql, const QVariantMap& params,
                                            int timeoutSeconds) {
    return std::make_unique<ResultSet>(runQuery(sql, params, timeoutSeconds));
}

void Tdm1::DBExecute(const QString& sql, bool log, const QVariantMap& params, int timeoutSeconds) {
    // Logged before the attempt, so a statement that fails still appears in the general log.
    if (log)
        m_log.add(QStringLiteral("DBExecute"), QStringLiteral("SLQ:  ") + sql, GeneralLog::Information);
    protokolliert([&] {
        if (!isOpen())
            throw DbError(QStringLiteral("Keine Verbindung zur Datenbank"), sql);
        // The dialect is told whether a transaction is open, so it can run the statement inside
        // it.
        m_dialect->execute(m_db, sql, params, inTransaction(), timeoutSeconds);
    });
}

int Tdm1::DBSelectMax(const QString& table, const QString& column, const QString& condition) {
    // The condition is appended raw after the table name, so it must be empty or carry its own
    // keyword, such as "where X = 1". An empty result gives 0.
    const ResultSet r = runQuery(QStringLiteral("select max(") + column +
                                 QStringLiteral(") as Maximum from ") + table + QLatin1Char(' ') + condition);
    return r.isEmpty() ? 0 : r.asInteger(QStringLiteral("Maximum"));
}

// The depth rises only after begin succeeds; a begin that throws leaves it unchanged.
void Tdm1::beginTransaction() {
    protokolliert([&] {
        if (!isOpen())
            throw DbError(QStringLiteral("Keine Verbindung zur Datenbank"));
        m_dialect->beginTransaction(m_db);
    });
    ++m_transactionDepth;
}

void Tdm1::commitTransaction() {
    // Commit ends every level at once, whatever the number of begins. If commit throws, the depth
    // stays as it was.
    protokolliert([&] { m_dialect->commit(m_db); });
    m_transactionDepth = 0;
}

void Tdm1::rollbackTransaction() {
    // Not wrapped in protokolliert, so it logs nothing and leaves the disturbed flag alone. With
    // no open connection it only resets the depth.
    if (isOpen())
        m_dialect->rollback(m_db);
    m_transactionDepth = 0;
}

QString Tdm1::SqlZeilen(std::initializer_list<QString> zeilen) {
    // {"select *", "from T"} becomes "select *\nfrom T"; an empty list gives an empty string.
    QStringList list(zeilen);
    return list.join(QLatin1Char('\n'));
}

QString Tdm1::Quoted(const QString& text) {
    QString escaped = text;
    // O'Neil becomes 'O''Neil'.
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QVariant Tdm1::nullableInteger(int value) {
    // A -1 becomes a null QVariant of type Int, so the driver binds a typed NULL. Any other value,
    // including 0, is passed as it is.
    return value == -1 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(value);
}

void Tdm1::openDefaultDataSets() {
    // The result stays in m_queAltersgruppen until close() clears it. A DbError goes back to
    // ConnectToDatabase, which closes the connection.
    m_queAltersgruppen = runQuery(Tdm1::SqlZeilen(
        {QStringLiteral("select * from AktAltersgruppe"), QStringLiteral("Order by AltersgruppePK")}));
}

ResultSet Tdm1::QueGewichtsklassen(int altersgruppe) {
    // The lines join to "select * from AktGewichtsklasse\nwhere AltersgruppePK \n= 5" for age
    // group 5.
    return runQuery(Tdm1::SqlZeilen({QStringLiteral("select * from AktGewichtsklasse"),
                                     QStringLiteral("where AltersgruppePK "),
                                     QStringLiteral("= ") + QString::number(altersgruppe)}));
}

ResultSet Tdm1::AltersgruppenListe() {
    return runQuery(
        QStringLiteral("select AltersgruppePK, Bezeichnung from AktAltersgruppe order by AltersgruppePK"));
}

ResultSet Tdm1::queLimitedAG(int minPK, int maxPK) {
    return runQuery(
        Tdm1::SqlZeilen({QStringLiteral("select * from AktAltersgruppe"),
                         QStringLiteral("where AltersgruppePK between ") + QString::number(minPK) +
                             QStringLiteral(" and ") + QString::number(maxPK),
                         QStringLiteral("order by AltersgruppePK")}));
}

ResultSet Tdm1::queLimitedGK(int altersgruppe) {
    return runQuery(Tdm1::SqlZeilen(
        {QStringLiteral("select * from AktGewichtsklasse"),
         QStringLiteral("where AltersgruppePK = ") + QString::number(altersgruppe) + QLatin1Char(' '),
         QStringLiteral("order by AltersgruppePK, Gewichtgroesser,GewichtKleiner,GewichtsklassePK")}));
}

void Tdm1::tmrAliveTimer() {
    // Off while the tick runs, so a slow database cannot make ticks pile up.
    m_tmrAlive.stop();
    bool alive = true;
    try {
        // With no update set, the tick counts as alive. Any std::exception from the update counts
        // as a lost connection.
        alive = m_aliveUpdate ? m_aliveUpdate() : true;
    } catch (const std::exception&) {
        alive = false;
    }
    if (alive) {
        // The timer is restarted only on success; after a failure it stays stopped, so the message
        // appears once.
        m_tmrAlive.start();
        return;
    }
    // The flag first: whatever runs while the message is open must not write any more.
    AppState::setAbortFlag(true);
    ZeigeFehler(9600,
                MsgText(9600, QStringLiteral(
                                  "Die Verbindung zu der Datenbank wurde unterbrochen. Um Datenverluste zu "
                                  "vermeiden, wird das Programm beendet. Bitte überprüfen Sie die Verbindung "
                                  "zum PC mit der Datenbank und starten Sie das Programm erneut.")),
                0, true);
    // Termination is requested after ZeigeFehler returns, with the abort flag already set.
    AppState::requestTermination();
}
