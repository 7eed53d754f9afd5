#pragma once

#include <QString>
#include <functional>

// Opens a file or an address with the program the desktop has registered for it.
class ShellOpen {
public:
    using Handler = std::function<bool(const QString&)>;
    // Returns false when no program could be started for it.
    static bool open(const QString& addressOrFile);
    // Tests replace the desktop so that nothing is launched; an empty handler restores it.
    static void setHandler(Handler handler);
};
