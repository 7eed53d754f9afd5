#pragma once

#include <QString>

// Which device a COM port number stands for. Windows names its ports "COM<n>". Elsewhere the
// configuration file says it, in section [Systemwaage]:
//   COM<n>=<device>      one port mapped to one device (a pseudo-terminal of a scale simulator, say)
//   Geraetemuster=<pattern>  every other port: "%n" is replaced by the COM number, "%z" by the number
//                        less one (so COM1 is the first USB serial adapter, /dev/ttyUSB0, by default)
class SerialDevice {
public:
    static QString deviceName(int comPort);
    static QString defaultPattern();
};
