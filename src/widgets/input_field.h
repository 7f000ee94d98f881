#pragma once

#include <QString>
#include <QValidator>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace vorlan {

class TText;

// A validator that takes exactly what ParseDecimal reads, and the start of such a number while it
// is typed; a letter is refused at the key.
class TDecimalValidator : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// Makes a field a number field: its validator is TDecimalValidator and its hint names the range
// the editor takes, with ResTable entry `note` (one that needs no argument) below it when it is
// not negative.
void SetNumberField(QLineEdit& edit, int minimum, int maximum, int note = -1);
// Makes a field a name field: its hint names its maximum length.
void SetNameField(QLineEdit& edit);
// Writes the hints of every number and name field in `root` from the language file.
void LocaliseFieldHints(QWidget& root, const TText& resTable);

// Binds input fields to the button that takes them over. Enter in any of them presses the button.
// A field whose text differs from the value it shows, typed but not yet taken over, is pending:
// it is tinted until the button takes it over or the program shows a value in it again.
void TakeOverWith(QAbstractButton& button, std::initializer_list<QLineEdit*> fields);
bool IsPending(const QLineEdit& edit);
// The same for choices: a box whose choice differs from the one the program last showed in it is
// tinted as a pending field is, until the button takes it over or the program shows a choice.
void TakeOverWith(QAbstractButton& button, std::initializer_list<QComboBox*> boxes);
bool IsPending(const QComboBox& box);
// The pending fields in `root`.
std::vector<QLineEdit*> PendingFields(const QWidget& root);
// What the player reads beside a field: the text of the label whose buddy it is, else of the
// label at its left on the same line, without its colon and accelerator; empty when there is
// none.
QString FieldCaption(const QLineEdit& edit);
// Presses the button of each field once.
void TakeOver(const std::vector<QLineEdit*>& fields);
// Puts the value each field showed back into it.
void ResetFields(const std::vector<QLineEdit*>& fields);

}  // namespace vorlan
