// The database link file on arbitrary contents: the INI text (UTF-16 from Windows or plain), its
// Provider entry turned into a connection, and the SQL Server address of its data source.
#include "data/LinkFile.h"
#include "platform/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The FreeTDS path reads the account of a Windows login from the configuration file, which the
    // fuzzer has none of; the driver name is fixed so the runs do not depend on the environment.
    qputenv("RLW6_ODBC_DRIVER", "FreeTDS");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IniFile file;
    file.parse(QString(), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString provider = DatabaseLink::readProvider(file);
    const DatabaseLink link = DatabaseLink::fromProvider(provider, QStringLiteral("/inst"));
    // A link either names a driver or says why not, never both or neither.
    if (link.driver.isEmpty() == link.error.isEmpty())
        std::abort();
    if (link.driver == QLatin1String("QODBC") && !SqlServerAddress::parse(link.serverToProbe).valid())
        std::abort();
    // The data source alone, as the pre-login check parses it.
    SqlServerAddress::parse(provider);
    return 0;
}
