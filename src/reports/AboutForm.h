#pragma once

#include <QDialog>

class QLabel;

// The information window: program, module, edition and the installed version.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // version: the installed client version (the program's own version when empty).
    explicit TAboutForm(QWidget* parent = nullptr, const QString& version = QString());

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_version;
    QLabel* ProgramIconJudo = nullptr;
    QLabel* ProgramIconKarate = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* lblModul = nullptr;
    QLabel* lblEdition = nullptr;
    QLabel* lblVersion = nullptr;
};
