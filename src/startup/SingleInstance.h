#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

// One running station per installation: a second start asks the first one to come to the front and
// ends. Two installation records on one PC are two workstations and may run side by side.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& installationCode, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance of this installation answered (it was asked to come forward).
    bool notifyRunningInstance();
    // Becomes the running instance; raise is called when a later start knocks.
    bool listen(std::function<void()> raise);

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
    std::function<void()> m_raise;
};
