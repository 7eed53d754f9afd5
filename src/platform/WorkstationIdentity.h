#pragma once

#include <QString>

// Who this workstation is in the shared coordination tables: the installation code (at most 50
// characters, the same on every start of one installation, different between installations) and the
// PC's network name (at most 15 characters).
struct WorkstationIdentity {
    QString installationCode;
    QString computerName;

    // The identity of the installation whose record file is given: the code is derived from the record's
    // absolute path and the host, so a second record on the same PC is a second workstation.
    static WorkstationIdentity forInstallationRecord(const QString& recordFilePath);
    // The identity of this process (set at start-up, or by a test).
    static const WorkstationIdentity& current();
    static void setCurrent(const WorkstationIdentity& identity);

    static QString localComputerName();
};
