/*
 * Factory functions that create widgets owned by the given parent, plus an F1 shortcut on a
 * dialog. Qt parentage deletes them with that parent.
 */
#include "app/Dialogbausteine.h"

#include "app/HelpViewer.h"

#include <QFrame>
#include <QLineEdit>
#include <QPalette>
#include <QShortcut>

namespace Dialogbausteine {

QLineEdit* Anzeigefeld(const QString& objectName, QWidget* parent) {
    auto* feld = new QLineEdit(parent);
    feld->setObjectName(objectName);
    feld->setReadOnly(true);
    feld->setFocusPolicy(Qt::NoFocus);
    QPalette palette = feld->palette();
    // Base is the field background. Giving it the Button colour makes the field look like the
    // dialog face rather than an input.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    feld->setPalette(palette);
    return feld;
}

QFrame* Trennlinie(const QString& objectName, QWidget* parent) {
    auto* linie = new QFrame(parent);
    linie->setObjectName(objectName);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    return linie;
}

void HilfeTaste(QWidget* dialog, std::function<int()> hilfeKontext) {
    auto* taste = new QShortcut(QKeySequence::HelpContents, dialog);
    QObject::connect(taste, &QShortcut::activated, dialog,
                     [hilfeKontext = std::move(hilfeKontext)] { HelpViewer::showTopic(hilfeKontext()); });
}

} // namespace Dialogbausteine
