#pragma once

#include "app/GeneralLog.h"
#include "data/ResultSet.h"
#include "data/SqlDialect.h"

#include <QObject>
#include <QSqlDatabase>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <memory>

class tInstallation;

// The main data module: the one connection to the shared database, the SQL helpers every other part
// calls, the general log and the alive timer that keeps this workstation's registration current.
//
// Statements are built as text as the shared database expects them: numbers as decimal text, user texts
// through Quoted(), nullable numbers, flags and free texts as named parameters.
class Tdm1 : public QObject {
    Q_OBJECT
public:
    explicit Tdm1(QObject* parent = nullptr);
    ~Tdm1() override;

    // The main data module of this process (the latest one created); tests create their own.
    static Tdm1* instance();

    // Connection -------------------------------------------------------------------------------------
    // Opens the database named by db.udl in the installation's link-file folder. Shows 9998 or 9997
    // and returns false when that fails.
    bool ConnectToDatabase(const tInstallation& installation);
    // Opens a database directly (tests, tools). Throws DbError when it cannot be opened.
    void openDatabase(const QString& driver, const QString& databaseName, const QString& connectOptions = {});
    void close();
    bool isOpen() const;
    QSqlDatabase& database() { return m_db; }
    const SqlDialect& dialect() const { return *m_dialect; }
    // Replaces the dialect of the open connection (tests that run one engine's statements on another).
    void setDialect(std::unique_ptr<SqlDialect> dialect) { m_dialect = std::move(dialect); }
    QString connectionName() const { return m_connectionName; }

    // General helpers ---------------------------------------------------------------------------------
    // Every statement goes through one path: a failure raises DbError with the statement and is logged
    // under the category rlw6.data with its text and the driver's message.
    // timeoutSeconds > 0 ends a statement that takes longer (the alive tick and the coordination
    // statements, so a lost server is noticed); 0 waits as long as the statement takes.
    //
    // Runs a query; the result is the caller's (read completely, the statement finished).
    ResultSet DBSelect(const QString& sql, const QVariantMap& params = {});
    // The same on the heap, for callers that keep it.
    std::unique_ptr<ResultSet> DBNewQuery(const QString& sql, const QVariantMap& params = {},
                                          int timeoutSeconds = 0);
    // Executes a statement; with log set, writes "DBExecute" / "SLQ:  " + text to the general log first.
    void DBExecute(const QString& sql, bool log = false, const QVariantMap& params = {},
                   int timeoutSeconds = 0);
    int DBSelectMax(const QString& table, const QString& column, const QString& condition);

    // Transactions; SQLite takes the write lock at once. Prefer the Transaction guard.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // True while the last statement failed because the database could not be used (busy past the wait,
    // gone, no database, time-out): a flow sends nothing further then, and waits for the alive tick's
    // verdict instead of freezing the window once more per statement. The next statement that succeeds
    // clears it.
    bool verbindungGestoert() const { return m_verbindungGestoert; }
    // Throws DbError when the database file of an SQLite connection is gone: removed under the open
    // connection, which would otherwise go on reading and writing the removed file unnoticed.
    void DateiVorhandenPruefen();

    // The lines of a statement joined by line breaks, as the statements are written line by line.
    static QString SqlZeilen(std::initializer_list<QString> zeilen);
    // Text in single quotes with inner quotes doubled.
    static QString Quoted(const QString& text);
    // A typed NULL for a nullable integer parameter (-1 in memory means "not set").
    static QVariant nullableInteger(int value);

    // Named lookups -----------------------------------------------------------------------------------
    QString EbenenBezeichnung(int level);
    int GewichtsklasseStatus(int altersgruppe, int gewichtsklasse);
    QString DefVerbandBezeichnung(int verband);
    QString VereinVerbandKuerzel(int verein);
    QString VereinVerbandBezeichnung(int verein);
    bool GewichtsklasseGrenzen(int altersgruppe, int gewichtsklasse, int& kleiner, int& groesser);
    bool PlatzBereitsVergeben(int altersgruppe, int platz, int teilnehmer, int verein, int gewichtsklasse,
                              QString& name, QString& verband);
    int AnzahlGleicherTeilnehmer(int altersgruppe, int verein, int skip1, int skip2, int skip3,
                                 const QString& vorname, const QString& nachname);
    bool VereinHatVerbandAufEbene(int verein, int level);
    bool VereinImTurnierverband(int verein);
    void VereinVerbaendeLoeschen(int verein);
    int KataGewichtsklasse(int altersgruppe);
    int AllkategorieGewichtsklasse(int altersgruppe);
    int LoseStatus();
    void LosAnhaengen(int verband);
    void SystemZuordnungLoeschen(int teilnehmer);
    void TeilnehmerZeileLoeschen(int teilnehmer);
    int MaxVereinPK();
    int MaxTeilnehmerPK();
    bool TeilnehmerExistiert(int teilnehmer);

    // Data sets opened at connection ------------------------------------------------------------------
    const ResultSet& queAltersgruppen() const { return m_queAltersgruppen; }
    // Weight classes of one age group (the detail of queAltersgruppen).
    ResultSet QueGewichtsklassen(int altersgruppe);
    // Every age group's key and name in key order, as the database holds them now.
    ResultSet AltersgruppenListe();
    // Age groups with keys between the bounds, and the ordered classes of one of them.
    ResultSet queLimitedAG(int minPK, int maxPK);
    ResultSet queLimitedGK(int altersgruppe);

    // Log and alive supervision -----------------------------------------------------------------------
    GeneralLog& ltfGeneralLog() { return m_log; }
    void InitializeLogging(const QStringList& arguments);
    QTimer& tmrAlive() { return m_tmrAlive; }
    // The alive update the timer runs every second; it reports success.
    void setAliveUpdate(std::function<bool()> update) { m_aliveUpdate = std::move(update); }
    // One tick of the alive timer (public so tests can drive it).
    void tmrAliveTimer();

private:
    QString sqlWithParams(const QString& sql) const;
    ResultSet runQuery(const QString& sql, const QVariantMap& params = {}, int timeoutSeconds = 0);
    // Runs one database call; a DbError it raises is logged and passed on.
    template <typename Fn> auto protokolliert(Fn&& fn) -> decltype(fn());
    void openDefaultDataSets();

    static int s_connectionCounter;
    QString m_connectionName;
    QSqlDatabase m_db;
    std::unique_ptr<SqlDialect> m_dialect;
    ResultSet m_queAltersgruppen;
    GeneralLog m_log;
    QTimer m_tmrAlive;
    std::function<bool()> m_aliveUpdate;
    int m_transactionDepth = 0;
    bool m_verbindungGestoert = false;
};
