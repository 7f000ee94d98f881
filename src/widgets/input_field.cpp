#include "widgets/input_field.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <algorithm>

#include "text/qt_text.h"
#include "text/text_format.h"
#include "text/text_table.h"
#include "util/decimal.h"

namespace vorlan {
namespace {

constexpr int kRangeHint = 52;   // ResTable: "Bereich: %d bis %d"
constexpr int kLengthHint = 53;  // ResTable: "Höchstens %d Zeichen"
// A pale yellow: the field stays readable, and it differs from a disabled field's grey.
constexpr QRgb kPendingTint = 0xFFF4C4;

void SetTint(QWidget& widget, bool pending) {
    if (widget.property("pending").toBool() == pending) return;
    widget.setProperty("pending", pending);
    QPalette tinted = widget.palette();
    tinted.setColor(QPalette::Base, QColor(kPendingTint));
    tinted.setColor(QPalette::Button, QColor(kPendingTint));
    // An empty palette gives the widget its parent's colours back.
    widget.setPalette(pending ? tinted : QPalette());
}

enum class FieldKind { Plain, Number, Name };

// What the editor knows of one input field beyond what QLineEdit holds. It lives as the field's
// child, so every field made anywhere can carry one without a class of its own.
class TFieldState : public QObject {
  public:
    explicit TFieldState(QLineEdit& edit) : QObject(&edit), edit_(edit), shown_(edit.text()) {
        setObjectName("FieldState");
        connect(&edit, &QLineEdit::textEdited, this, [this] { typing_ = true; });
        connect(&edit, &QLineEdit::textChanged, this, &TFieldState::TextChanged);
        edit.installEventFilter(this);
    }

    static TFieldState* Of(const QLineEdit& edit) {
        return edit.findChild<TFieldState*>("FieldState", Qt::FindDirectChildrenOnly);
    }
    static TFieldState& For(QLineEdit& edit) {
        TFieldState* state = Of(edit);
        return state != nullptr ? *state : *new TFieldState(edit);
    }

    // The modified flag tells a typed text from one the program set with setText, which clears
    // it also when the text stays the same. A number differs only in its value: "07" typed over
    // "7" holds what the data holds.
    bool Pending() const {
        if (button_ == nullptr || !edit_.isModified()) return false;
        if (kind_ == FieldKind::Number) {
            const auto typed = ParseDecimal(FromQString(edit_.text()));
            const auto shown = ParseDecimal(FromQString(shown_));
            if (typed && shown) return *typed != *shown;
        }
        return edit_.text() != shown_;
    }
    // What the field shows is the value now.
    void Shown() {
        shown_ = edit_.text();
        edit_.setModified(false);
        Tint();
    }
    void Reset() {
        edit_.setText(shown_);
        Tint();
    }

    QPointer<QAbstractButton> button_;
    FieldKind kind_ = FieldKind::Plain;
    int minimum_ = 0;
    int maximum_ = 0;
    int note_ = -1;

  protected:
    // Before the player's first input since the program last set the text, the field shows what
    // the program put there: also a text setText kept as it was, which no signal reports.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::InputMethod:
            case QEvent::Drop:
            case QEvent::MouseButtonRelease:
            case QEvent::ContextMenu:
                if (!edit_.isModified()) shown_ = edit_.text();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    // Only the player's typing (and his undo of it) comes with textEdited, just before the
    // change itself. Every other change is the program's, also a clear(), which sets the
    // modified flag as typing does.
    void TextChanged() {
        if (!typing_) shown_ = edit_.text();
        typing_ = false;
        Tint();
    }
    void Tint() { SetTint(edit_, Pending()); }

    QLineEdit& edit_;
    QString shown_;
    bool typing_ = false;
};

// The choice the program last showed in a box. A choice of the user's emits the index change
// first and then activated; a choice the program makes emits only the index change.
class TChoiceState : public QObject {
  public:
    explicit TChoiceState(QComboBox& box) : QObject(&box), box_(box), shown_(box.currentIndex()) {
        setObjectName("ChoiceState");
        connect(&box, &QComboBox::currentIndexChanged, this, [this](int index) {
            beforeChange_ = shown_;
            shown_ = index;
            changed_ = true;
            SetTint(box_, false);
        });
        connect(&box, &QComboBox::activated, this, [this](int index) {
            if (changed_) shown_ = beforeChange_;
            changed_ = false;
            SetTint(box_, index != shown_);
        });
    }

    static TChoiceState* Of(const QComboBox& box) {
        return box.findChild<TChoiceState*>("ChoiceState", Qt::FindDirectChildrenOnly);
    }
    bool Pending() const { return box_.currentIndex() != shown_; }
    void Shown() {
        shown_ = box_.currentIndex();
        changed_ = false;
        SetTint(box_, false);
    }

  private:
    QComboBox& box_;
    int shown_;
    int beforeChange_ = -1;
    bool changed_ = false;
};

std::vector<QLineEdit*> FieldsWithState(const QWidget& root) {
    std::vector<QLineEdit*> fields;
    for (QLineEdit* edit : root.findChildren<QLineEdit*>()) {
        if (TFieldState::Of(*edit) != nullptr) fields.push_back(edit);
    }
    return fields;
}

}  // namespace

QValidator::State TDecimalValidator::validate(QString& input, int& /*position*/) const {
    const std::string text = FromQString(input);
    if (ParseDecimal(text)) return Acceptable;
    return IsDecimalStart(text) ? Intermediate : Invalid;
}

void SetNumberField(QLineEdit& edit, int minimum, int maximum, int note) {
    TFieldState& state = TFieldState::For(edit);
    state.kind_ = FieldKind::Number;
    state.minimum_ = minimum;
    state.maximum_ = maximum;
    state.note_ = note;
    edit.setValidator(new TDecimalValidator(&edit));
}

void SetNameField(QLineEdit& edit) {
    TFieldState::For(edit).kind_ = FieldKind::Name;
}

void LocaliseFieldHints(QWidget& root, const TText& resTable) {
    for (QLineEdit* edit : FieldsWithState(root)) {
        const TFieldState& state = *TFieldState::Of(*edit);
        std::string hint;
        if (state.kind_ == FieldKind::Number) {
            hint = FormatText(GetTextOr(resTable, kRangeHint, "Bereich: %d bis %d"),
                              {std::int64_t{state.minimum_}, std::int64_t{state.maximum_}});
            const std::string note =
                state.note_ >= 0 ? GetTextOr(resTable, state.note_, "") : std::string();
            if (!note.empty()) hint += "\n" + note;
        } else if (state.kind_ == FieldKind::Name) {
            hint = FormatText(GetTextOr(resTable, kLengthHint,
                                        "H\xF6"
                                        "chstens %d Zeichen"),
                              {std::int64_t{edit->maxLength()}});
        }
        if (!hint.empty()) edit->setToolTip(PlainToolTip(ToQString(hint)));
    }
}

void TakeOverWith(QAbstractButton& button, std::initializer_list<QLineEdit*> fields) {
    for (QLineEdit* edit : fields) {
        TFieldState& state = TFieldState::For(*edit);
        state.button_ = &button;
        QObject::connect(edit, &QLineEdit::returnPressed, &button, &QAbstractButton::click);
        // Connected after the button's own handler, so this runs once the value is taken over.
        QObject::connect(&button, &QAbstractButton::clicked, &state, &TFieldState::Shown);
    }
}

void TakeOverWith(QAbstractButton& button, std::initializer_list<QComboBox*> boxes) {
    for (QComboBox* box : boxes) {
        TChoiceState* state = TChoiceState::Of(*box);
        if (state == nullptr) state = new TChoiceState(*box);
        QObject::connect(&button, &QAbstractButton::clicked, state, &TChoiceState::Shown);
    }
}

bool IsPending(const QComboBox& box) {
    const TChoiceState* state = TChoiceState::Of(box);
    return state != nullptr && state->Pending();
}

bool IsPending(const QLineEdit& edit) {
    const TFieldState* state = TFieldState::Of(edit);
    return state != nullptr && state->Pending();
}

std::vector<QLineEdit*> PendingFields(const QWidget& root) {
    std::vector<QLineEdit*> fields = FieldsWithState(root);
    std::erase_if(fields, [](const QLineEdit* edit) { return !IsPending(*edit); });
    return fields;
}

QString FieldCaption(const QLineEdit& edit) {
    const QWidget* parent = edit.parentWidget();
    if (parent == nullptr) return {};
    const QLabel* nearest = nullptr;
    const QRect field = edit.geometry();
    for (const QLabel* label : parent->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == &edit) {
            nearest = label;
            break;
        }
        // Fields are laid out in rows with their caption first: the closest label ending left of
        // the field whose middle lies within the field's height.
        const QRect place = label->geometry();
        const int middle = place.center().y();
        if (label->text().isEmpty() || place.right() > field.left() || middle < field.top() ||
            middle > field.bottom()) {
            continue;
        }
        if (nearest == nullptr || place.right() > nearest->geometry().right()) nearest = label;
    }
    if (nearest == nullptr) return {};
    QString caption = nearest->text().remove('&').trimmed();
    while (caption.endsWith(':')) caption = caption.chopped(1).trimmed();
    return caption;
}

void TakeOver(const std::vector<QLineEdit*>& fields) {
    std::vector<QAbstractButton*> pressed;
    for (QLineEdit* edit : fields) {
        QAbstractButton* button = TFieldState::Of(*edit)->button_;
        if (button == nullptr || std::find(pressed.begin(), pressed.end(), button) != pressed.end())
            continue;
        pressed.push_back(button);
        button->click();
    }
}

void ResetFields(const std::vector<QLineEdit*>& fields) {
    for (QLineEdit* edit : fields) {
        if (TFieldState* state = TFieldState::Of(*edit)) state->Reset();
    }
}

}  // namespace vorlan
