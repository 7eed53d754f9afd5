#include "ui/TeilnehmerForm.h"

#include "app/Texts.h"
#include "data/TdmTurnier.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TTeilnehmerFormZETHRAWERKRLW6::TTeilnehmerFormZETHRAWERKRLW6(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TeilnehmerFormZETHRAWERKRLW6"));
    setWindowTitle(QStringLiteral("Randolin 6 Wiegemodul"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(TdmTurnier::instance() ? TdmTurnier::instance()->Bezeichnung() : QString(), central);
    title->setObjectName(QStringLiteral("lblTurnier"));
    layout->addWidget(title);
    btnBeenden = new QPushButton(Uebersetze(QStringLiteral("TeilnehmerForm"), QStringLiteral("btnBeendencap"),
                                            QStringLiteral("&Beenden")),
                                 central);
    btnBeenden->setObjectName(QStringLiteral("btnBeenden"));
    connect(btnBeenden, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(btnBeenden);
    setCentralWidget(central);
    resize(800, 600);
}
