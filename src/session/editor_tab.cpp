#include "session/editor_tab.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vorlan {

QLabel* MakeLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

QLabel* MakeValue(const QString& name) {
    QLabel* label = MakeLabel(name, QString());
    // Values are the player's texts: a save name such as "<b>Nord" is never taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("color: blue");
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLineEdit* MakeEdit(const QString& name, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* MakeButton(const QString& name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

QComboBox* MakeList(const QString& name) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->setEditable(false);
    // The names arrive from the language file after the window is built.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

}  // namespace vorlan
