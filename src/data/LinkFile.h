#pragma once

#include <QString>

// The database link file "db.udl" as OLE DB writes it: an INI-style text (UTF-16 with byte-order mark
// from Windows, or plain text) whose [oledb] entry "Provider" carries the whole connection description,
// e.g. "SQLOLEDB.1;Integrated Security=SSPI;Initial Catalog=rlw6;Data Source=PC\SQLEXPRESS" or
// "SQLite;Data Source=turnier.sqlite".
struct DatabaseLink {
    QString driver;         // Qt driver name: "QSQLITE" or "QODBC"; empty when not understood
    QString databaseName;   // SQLite file path, or the ODBC connection string
    QString connectOptions; // driver options (login time-out)
    QString error;          // why the description could not be used
    QString serverToProbe;  // SQL Server data source that must answer before the driver is asked

    // Reads the Provider entry of the file; "Fehler" when the file or the entry is missing.
    static QString readProvider(const QString& linkFilePath);
    // Turns a Provider entry into a connection; relative SQLite paths are taken from the link file's folder.
    static DatabaseLink fromProvider(const QString& provider, const QString& linkFolder);

    // Seconds an SQL Server login may take before the connection fails: a server that accepts the
    // connection but never answers would otherwise block the start for minutes.
    static constexpr int kLoginTimeoutSeconds = 5;
};
