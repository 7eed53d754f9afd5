#pragma once

#include <QString>

// Checks that an SQL Server answers before the ODBC driver is given the connection. Some drivers
// (FreeTDS among them) do not always keep their login time-out when a server accepts the connection
// and then never answers; without this check such a server blocks the start for minutes.
class SqlServerProbe {
public:
    // dataSource as in a link file: "host", "host,port" or "host\instance". Returns an empty text when
    // the server answered a pre-login request (or when its port cannot be told, so the driver decides),
    // otherwise why it is not reachable.
    static QString pruefen(const QString& dataSource, int timeoutMs);
};
