#pragma once

#include <QString>

class IniFile;

// Where an SQL Server listens, as a link file's "Data Source" names it: "host", "host,port",
// "tcp:host,port", "host\instance", "(local)", "." or "(local)\instance".
struct SqlServerAddress {
    QString host;     // a host name or address; the local forms become 127.0.0.1
    quint16 port = 0; // 0: not given
    QString instance; // named instance, empty for the default one

    static SqlServerAddress parse(const QString& dataSource);
    bool valid() const { return !host.isEmpty(); }
};

// The database link file "db.udl" as OLE DB writes it: an INI-style text (UTF-16 with byte-order mark
// from Windows, or plain text) whose [oledb] entry "Provider" carries the whole connection description,
// e.g. "SQLOLEDB.1;Integrated Security=SSPI;Initial Catalog=rlw6;Data Source=PC\SQLEXPRESS" or
// "SQLite;Data Source=turnier.sqlite".
struct DatabaseLink {
    QString driver;         // Qt driver name: "QSQLITE" or "QODBC"; empty when not understood
    QString databaseName;   // SQLite file path, or the ODBC connection string
    QString connectOptions; // driver options
    QString error;          // why the description could not be used
    QString serverToProbe;  // SQL Server data source that must answer before the driver is asked

    // Reads the Provider entry of the file; "Fehler" when the file or the entry is missing.
    static QString readProvider(const QString& linkFilePath);
    static QString readProvider(const IniFile& linkFile);
    // Turns a Provider entry into a connection; relative SQLite paths are taken from the link file's
    // folder. configPath is the program's configuration file, which may name the account that stands in
    // for a Windows login where there is none (section [SqlServer]).
    static DatabaseLink fromProvider(const QString& provider, const QString& linkFolder,
                                     const QString& configPath = QString());

    // The whole pre-login check of an SQL Server: a server that accepts the connection and never
    // answers must not hold the start longer than this.
    static constexpr int kProbeDeadlineMs = 5000;
};
