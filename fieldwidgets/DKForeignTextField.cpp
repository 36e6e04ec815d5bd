/*
 * Builds a key field and runs its cycle of judging and lookup. Each change of the key's text
 * passes through changeStatus(), which sets the status and colour; the end of editing passes
 * through prepareForeignValidation(), which moves an accepted key to Searching and asks for its
 * record. The answer comes back from outside through setStatus() and setLabel(). The status is the
 * shared state: the end of editing relies on the verdict left by the last text change.
 */
#include "DKForeignTextField.h"

#include "DKFieldStatus.h"
#include "DKStatusSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QToolButton>

namespace {

constexpr int RowHeight = 20;
constexpr int ButtonSize = 20;
constexpr int ButtonIconSize = 16;

QToolButton* createToolButton(const QString& iconPath, const QString& toolTip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(ButtonIconSize, ButtonIconSize));
    button->setToolTip(toolTip);
    button->setFixedSize(ButtonSize, ButtonSize);
    // Without focus of its own, a clicked button leaves the focus in the key edit, so the click
    // does not end the editing and start a lookup.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DKForeignTextField::DKForeignTextField(QWidget* parent)
    : QWidget(parent)
    , m_statusSheet(new DKStatusSheet(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Can run before the children exist because Invalid touches only the status sheet; Searching
    // would write to the label, which is still null here.
    setStatus(Invalid);
    createKeyEdit();
    createButtons();
    createLabel();
    arrangeChildren();

    // Connected once all children are made, since changeStatus() writes to the label as well.
    connect(m_keyEdit, &QLineEdit::textChanged, this, &DKForeignTextField::changeStatus);
    connect(m_keyEdit, &QLineEdit::editingFinished, this, &DKForeignTextField::prepareForeignValidation);
    connect(m_searchButton, &QToolButton::clicked, this, &DKForeignTextField::preparePanelSearch);
    connect(m_addButton, &QToolButton::clicked, this, &DKForeignTextField::addParentRequested);
}

void DKForeignTextField::createKeyEdit()
{
    m_keyEdit = new QLineEdit(this);
    m_keyEdit->resize(80, RowHeight);
    m_keyEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setForeignKeyWidth(m_foreignKeyWidth, true);
}

void DKForeignTextField::createButtons()
{
    m_searchButton = createToolButton(QStringLiteral(":/Resources/imgSearch.png"),
                                      tr("Buscar registro. Ctrl + S"), this);
    // A form shows many key fields, so the search key works in the field that
    // has the focus rather than in the whole window, where it would be
    // ambiguous and do nothing.
    auto* searchShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+s")), this);
    searchShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(searchShortcut, &QShortcut::activated, m_searchButton, &QToolButton::click);

    m_addButton = createToolButton(QStringLiteral(":/Resources/imgRecordAdd.png"),
                                   tr("Adicionar registro. Ctrl + A"), this);
    m_addButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+a")));
    m_addButton->hide();
    setCanAddParent(false);
}

void DKForeignTextField::createLabel()
{
    m_label = new QLabel(this);
    QFont italic = m_label->font();
    italic.setItalic(true);
    m_label->setFont(italic);
    m_label->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_label->setMaximumHeight(RowHeight);
    m_label->setFocusPolicy(Qt::NoFocus);
}

void DKForeignTextField::arrangeChildren()
{
    // A widget holds one layout at a time, so an existing one must go before the new row can be
    // installed. Deleting null does nothing.
    delete layout();
    auto* row = new QHBoxLayout(this);
    row->setSpacing(2);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_keyEdit);
    row->addWidget(m_label, 2);
    row->addWidget(m_searchButton);
    row->addWidget(m_addButton);
    // Focus given to the field lands in the key edit, which is also where the search shortcut's
    // context finds it.
    setFocusProxy(m_keyEdit);
}

QString DKForeignTextField::currentValue() const
{
    return m_keyEdit->text();
}

void DKForeignTextField::setCurrentValue(const QString& currentValue)
{
    // A differing text is judged through textChanged; the same text emits nothing and keeps status
    // and label. Neither starts a lookup, as setText() does not emit the edit's editingFinished().
    m_keyEdit->setText(currentValue);
}

void DKForeignTextField::setStatus(int status)
{
    m_status = status;
    switch (status) {
    case Invalid:
        m_statusSheet->apply(DKFieldStatus::invalidStyleSheet());
        break;
    case Valid:
        m_statusSheet->apply(DKFieldStatus::validStyleSheet());
        break;
    case Searching:
        m_statusSheet->apply(DKFieldStatus::searchingStyleSheet());
        setLabel(searchingText());
        break;
    default:
        break;
    }
    // Emitted last, so listeners already find the new status, colour and searching label in place.
    emit statusChanged(status);
}

void DKForeignTextField::setNull(bool nullAllowed)
{
    m_nullAllowed = nullAllowed;
    // A key being looked up is judged by the answer, which the flag does
    // not change.
    if (m_status == Searching && !m_keyEdit->text().isEmpty())
        return;
    changeStatus(m_keyEdit->text());
}

void DKForeignTextField::setCustomValidator(QValidator* validator)
{
    // Neither the field nor the line edit takes ownership, so the validator must outlive its use
    // here. The text already present is not judged again by this call.
    m_customValidator = validator;
    m_keyEdit->setValidator(validator);
}

QString DKForeignTextField::labelText() const
{
    return m_label->text();
}

void DKForeignTextField::setLabel(const QString& text)
{
    m_label->setText(text);
}

void DKForeignTextField::setLabelWidth(int width)
{
    m_label->setMaximumWidth(width);
}

QString DKForeignTextField::notFoundText()
{
    return tr("No se encontró registro");
}

QString DKForeignTextField::invalidText()
{
    return tr("No válido");
}

QString DKForeignTextField::searchingText()
{
    return tr("Buscando ...");
}

void DKForeignTextField::setForeignKeyWidth(uint width, bool apply)
{
    m_foreignKeyWidth = width;
    if (apply)
        m_keyEdit->setFixedSize(int(width), RowHeight);
}

void DKForeignTextField::setCanAddParent(bool canAddParent)
{
    m_canAddParent = canAddParent;
    m_addButton->setEnabled(canAddParent);
}

void DKForeignTextField::setDefault()
{
    m_keyEdit->setText(m_defaultData);
}

void DKForeignTextField::changeStatus(const QString& text)
{
    if (!m_validate)
        return;
    if (m_nullAllowed) {
        setStatus(Valid);
        if (text.isEmpty())
            setLabel(tr("Automático"));
        return;
    }
    // An empty key is settled before the validator is asked, so it gets its own label. A non-empty
    // key leaves the label as it was until a lookup or the owner replaces it.
    if (text.isEmpty()) {
        setStatus(Invalid);
        setLabel(tr("Nulo"));
        return;
    }
    setStatus(DKFieldStatus::isAcceptable(m_customValidator, text) ? Valid : Invalid);
}

void DKForeignTextField::prepareForeignValidation()
{
    if (!m_validate || m_finishingEdit)
        return;
    // Set back on every return path. While it is true, a focus loss caused by a listener returns
    // at the test above instead of emitting and searching a second time.
    const QScopedValueRollback<bool> finishing(m_finishingEdit, true);
    emit editingFinished();
    // Read after the signal, so a key or status changed by a listener is the one that counts.
    const QString key = m_keyEdit->text();
    if ((m_nullAllowed && key.isEmpty()) || m_status == Invalid)
        return;
    // Must precede the request: an answer given during the emit would otherwise be overwritten by
    // Searching. With the key "12" judged Valid, the label turns to the searching text, then
    // searchRequested("12", true) goes out.
    setStatus(Searching);
    emit searchRequested(key, true);
}

void DKForeignTextField::preparePanelSearch()
{
    // Passes the field itself, so one receiver can serve several fields; the key and status stay
    // untouched.
    emit panelSearchRequested(this);
}
