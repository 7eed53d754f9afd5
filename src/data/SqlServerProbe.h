#pragma once

#include <QString>

// Checks that an SQL Server answers before the ODBC driver is given the connection. FreeTDS does not
// keep its login time-out when a server accepts the connection and then never answers; without this
// check such a server would block the start for minutes. The probe only speaks where it knows: a
// refused connection, an unknown host, an instance the browser does not name or a server that ends the
// conversation (one that insists on encryption, for example) are left to the driver, whose own message
// then says what is wrong.
class SqlServerProbe {
public:
    // dataSource as in a link file ("host", "host,port", "tcp:host,port", "host\instance", "(local)",
    // "."). The whole check, browser question included, ends within deadlineMs. Returns an empty text
    // when the driver may try, otherwise why the server is not usable.
    static QString pruefen(const QString& dataSource, int deadlineMs);
};
