#pragma once

#include <QMainWindow>

class QPushButton;

// The station's main window. Until the participant list lands it shows the tournament and "Beenden".
class TTeilnehmerFormZETHRAWERKRLW6 : public QMainWindow {
    Q_OBJECT
public:
    explicit TTeilnehmerFormZETHRAWERKRLW6(QWidget* parent = nullptr);

private:
    QPushButton* btnBeenden = nullptr;
};
