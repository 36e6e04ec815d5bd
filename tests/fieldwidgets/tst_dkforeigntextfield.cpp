/*
 * Drives a DKForeignTextField from outside, through its calls, simulated keys and clicks, and
 * compares its status, label text, style sheet and signals. In these tests a change of key settles
 * status 0 (invalid) or 1 (valid); ending the edit of a key judged 1 moves it to 2 (searching) and
 * asks for the look-up. Every test builds fields of its own, so no state passes from one to the
 * next. Spies and logs are attached after the set-up, so that they hold only what the step under
 * test emits. Child widgets are reached by type and position, which ties the helpers to the order
 * the field creates them in.
 */
#include "DKForeignTextField.h"
#include "StyleChanges.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// Records the field's signals in the order they come.
class SignalLog : public QObject
{
public:
    // The log is the context object of its connections, so they end with it. It needs no Q_OBJECT,
    // as it declares no signals or slots. Slots run in the order they were connected: a log made
    // after another connection writes its entry after that slot has returned.
    explicit SignalLog(DKForeignTextField* field)
    {
        connect(field, &DKForeignTextField::editingFinished, this,
                [this] { entries << QStringLiteral("editingFinished"); });
        connect(field, &DKForeignTextField::statusChanged, this,
                [this](int status) { entries << QStringLiteral("status %1").arg(status); });
        connect(field, &DKForeignTextField::searchRequested, this,
                [this](const QString& key, bool send) {
                    // Key and flag are written into one string, so key 12 with true reads "search
                    // 12 true" and a whole sequence can be compared as a list.
                    entries << QStringLiteral("search %1 %2").arg(key, send ? "true" : "false");
                });
    }

    QStringList entries;
};

// findChildren also descends into the children of children, so a tool button added earlier, even
// inside the key edit, would shift this position and that of addButton(). value(0) gives null
// instead of asserting when there is none.
QToolButton* searchButton(DKForeignTextField* field)
{
    return field->findChildren<QToolButton*>().value(0);
}

QToolButton* addButton(DKForeignTextField* field)
{
    return field->findChildren<QToolButton*>().value(1);
}

QLabel* descriptionLabel(DKForeignTextField* field)
{
    return field->findChild<QLabel*>();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test: it
// fills the table from which the slot of the same name runs once a row.
class tst_DKForeignTextField : public QObject
{
    Q_OBJECT

private slots:
    void newFieldIsInvalidWithEmptyLabel();
    void childrenAreArrangedInOneRow();
    void keyChangesJudgeStatus_data();
    void keyChangesJudgeStatus();
    void leavingTheKeyAsksForLookupInOrder();
    void leavingWithoutLookup_data();
    void leavingWithoutLookup();
    void rejectedKeyIsNotTypedAndNotLookedUp();
    void endingEditWhileSearchingLooksUpAgain();
    void nullChangeWhileSearchingAwaitsTheAnswer_data();
    void nullChangeWhileSearchingAwaitsTheAnswer();
    void endOfEditWithinTheEndIsTheSameEnd();
    void fieldNotValidatedChangesNothing();
    void setStatusColours_data();
    void setStatusColours();
    void hiddenFieldShowsItsLastStatusOnceShown_data();
    void hiddenFieldShowsItsLastStatusOnceShown();
    void foreignKeyWidthProperty();
    void addButtonStaysHidden();
    void searchButtonAndShortcutAskForPanel();
    void valuesDefaultsAndTexts();
};

void tst_DKForeignTextField::newFieldIsInvalidWithEmptyLabel()
{
    DKForeignTextField field;
    QCOMPARE(field.status(), 0);
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #ECDCD8"));
    // The label is empty and not "Nulo": no change of key has been judged yet, though the status
    // is already 0.
    QCOMPARE(field.labelText(), QString());
    QCOMPARE(field.nullAllowed(), false);
    QCOMPARE(field.validate(), true);
    QCOMPARE(field.canAddParent(), false);
    // The u matters: QCOMPARE wants both sides of one type, and the width is unsigned.
    QCOMPARE(field.foreignKeyWidth(), 30u);
    QCOMPARE(field.customValidator(), nullptr);
    QCOMPARE(field.focusPolicy(), Qt::StrongFocus);
    // With the key edit as focus proxy, setFocus() on the field lands in the key; the shortcut
    // test below relies on this.
    QCOMPARE(field.focusProxy(), field.foreignKey());
}

void tst_DKForeignTextField::childrenAreArrangedInOneRow()
{
    DKForeignTextField field;
    auto* row = qobject_cast<QHBoxLayout*>(field.layout());
    QVERIFY(row);
    QCOMPARE(row->count(), 4);
    QCOMPARE(row->itemAt(0)->widget(), field.foreignKey());
    QCOMPARE(row->itemAt(1)->widget(), descriptionLabel(&field));
    // Checks the helpers as well: creation order, which they go by, must match the order in the
    // row.
    QCOMPARE(row->itemAt(2)->widget(), searchButton(&field));
    QCOMPARE(row->itemAt(3)->widget(), addButton(&field));
    // Only the label is checked for a stretch: it is to take the width left over by the key edit
    // and the buttons.
    QCOMPARE(row->stretch(1), 2);
    QCOMPARE(row->spacing(), 2);
    QCOMPARE(row->contentsMargins(), QMargins());

    // Equal minimum and maximum fix the size: 30 wide from the default foreignKeyWidth(), 20 high.
    QCOMPARE(field.foreignKey()->minimumSize(), QSize(30, 20));
    QCOMPARE(field.foreignKey()->maximumSize(), QSize(30, 20));

    QLabel* label = descriptionLabel(&field);
    QVERIFY(label->font().italic());
    QCOMPARE(label->frameShape(), QFrame::Box);
    QCOMPARE(label->frameShadow(), QFrame::Sunken);
    QCOMPARE(label->maximumHeight(), 20);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);

    QToolButton* search = searchButton(&field);
    QCOMPARE(search->toolTip(), QStringLiteral("Buscar registro. Ctrl + S"));
    QCOMPARE(search->size(), QSize(20, 20));
    QCOMPARE(search->iconSize(), QSize(16, 16));
    QVERIFY(!search->icon().isNull());
    QCOMPARE(search->focusPolicy(), Qt::NoFocus);

    QToolButton* add = addButton(&field);
    QCOMPARE(add->toolTip(), QStringLiteral("Adicionar registro. Ctrl + A"));
    QCOMPARE(add->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    QVERIFY(!add->icon().isNull());
    QVERIFY(add->isHidden());
    QVERIFY(!add->isEnabled());
}

// The test starts from key 7 and the label "antes", so a row that expects "antes" says the change
// left the label alone.
void tst_DKForeignTextField::keyChangesJudgeStatus_data()
{
    QTest::addColumn<bool>("nullAllowed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("styleSheet");
    const QString valid = QStringLiteral("background-color: #D8E2EC");
    const QString invalid = QStringLiteral("background-color: #ECDCD8");
    QTest::newRow("null allowed, cleared") << true << "" << 1 << "Automático" << valid;
    // The validator takes 1 to 999, so "0" is only Intermediate; it still gives status 1 here
    // because a field that may be null does not judge its key. The last row has the same key
    // without that permission and gives 0.
    QTest::newRow("null allowed, key not judged") << true << "0" << 1 << "antes" << valid;
    QTest::newRow("null not allowed, cleared") << false << "" << 0 << "Nulo" << invalid;
    QTest::newRow("accepted key") << false << "12" << 1 << "antes" << valid;
    QTest::newRow("intermediate key") << false << "0" << 0 << "antes" << invalid;
}

void tst_DKForeignTextField::keyChangesJudgeStatus()
{
    QFETCH(bool, nullAllowed);
    QFETCH(QString, key);
    QFETCH(int, status);
    QFETCH(QString, label);
    QFETCH(QString, styleSheet);

    DKForeignTextField field;
    // Parented to the field, the validator is destroyed with it.
    field.setCustomValidator(new QIntValidator(1, 999, &field));
    // The key must hold something first: a QLineEdit set to the text it already has reports no
    // change, so clearing an empty one would judge nothing.
    field.setCurrentValue(QStringLiteral("7"));
    field.setNull(nullAllowed);
    // Set after setNull(), which can write the label itself, as it does with "Nulo" on an empty
    // key.
    field.setLabel(QStringLiteral("antes"));
    QSignalSpy statusChanged(&field, &DKForeignTextField::statusChanged);

    field.setCurrentValue(key);
    QCOMPARE(field.status(), status);
    QCOMPARE(field.labelText(), label);
    QCOMPARE(field.styleSheet(), styleSheet);
    QCOMPARE(statusChanged.count(), 1);
    QCOMPARE(statusChanged.first().first().toInt(), status);
}

void tst_DKForeignTextField::leavingTheKeyAsksForLookupInOrder()
{
    DKForeignTextField field;
    field.setCustomValidator(new QIntValidator(1, 999, &field));
    QTest::keyClicks(field.foreignKey(), QStringLiteral("12"));
    QCOMPARE(field.status(), 1);

    // Made after the typing, or the statuses judged for "1" and "12" would come first in the list.
    SignalLog log(&field);
    QTest::keyClick(field.foreignKey(), Qt::Key_Return);
    // Listeners hear of the end of the edit before the status turns to 2, and the look-up is asked
    // for last, when the field already shows that it is searching.
    QCOMPARE(log.entries, QStringList({ "editingFinished", "status 2", "search 12 true" }));
    QCOMPARE(field.status(), 2);
    QCOMPARE(field.labelText(), QStringLiteral("Buscando ..."));
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #C7B8CB"));
}

void tst_DKForeignTextField::leavingWithoutLookup_data()
{
    QTest::addColumn<bool>("nullAllowed");
    QTest::addColumn<QString>("key");
    // This row ends its edit with status 1, the other two with 0: a valid status alone does not
    // start a look-up, there must also be a key.
    QTest::newRow("null allowed and cleared") << true << "";
    QTest::newRow("null not allowed and cleared") << false << "";
    QTest::newRow("intermediate key") << false << "0";
}

void tst_DKForeignTextField::leavingWithoutLookup()
{
    QFETCH(bool, nullAllowed);
    QFETCH(QString, key);

    DKForeignTextField field;
    field.setCustomValidator(new QIntValidator(1, 999, &field));
    field.setNull(nullAllowed);
    field.setCurrentValue(QStringLiteral("5"));
    field.setCurrentValue(key);
    const int status = field.status();

    SignalLog log(&field);
    // Called directly because Return would not do for these keys: a QLineEdit whose validator
    // finds the text unacceptable does not emit editingFinished.
    field.prepareForeignValidation();
    QCOMPARE(log.entries, QStringList({ "editingFinished" }));
    QCOMPARE(field.status(), status);
}

void tst_DKForeignTextField::rejectedKeyIsNotTypedAndNotLookedUp()
{
    DKForeignTextField field;
    field.setCustomValidator(new QIntValidator(1, 999, &field));
    SignalLog log(&field);
    // The validator finds "x" Invalid, so the line edit drops the character and the key stays
    // empty.
    QTest::keyClicks(field.foreignKey(), QStringLiteral("x"));
    QTest::keyClick(field.foreignKey(), Qt::Key_Return);
    QCOMPARE(field.currentValue(), QString());
    QCOMPARE(field.status(), 0);
    QVERIFY(!log.entries.contains(QStringLiteral("search x true")));
    QVERIFY(!log.entries.contains(QStringLiteral("status 2")));
}

void tst_DKForeignTextField::endingEditWhileSearchingLooksUpAgain()
{
    DKForeignTextField field;
    // No validator is set here, and the key is looked up all the same.
    field.setCurrentValue(QStringLiteral("44"));
    field.prepareForeignValidation();
    QCOMPARE(field.status(), 2);

    SignalLog log(&field);
    field.prepareForeignValidation();
    // Status 2 is announced again although it was 2 before, and the same key is asked for a second
    // time: a search under way does not swallow the end of an edit.
    QCOMPARE(log.entries, QStringList({ "editingFinished", "status 2", "search 44 true" }));
}

// Both rows expect the same outcome; the flag must make no difference while the status is 2.
void tst_DKForeignTextField::nullChangeWhileSearchingAwaitsTheAnswer_data()
{
    QTest::addColumn<bool>("nullAllowed");
    QTest::newRow("may stay empty") << true;
    QTest::newRow("may not stay empty") << false;
}

// A form that says whether the key may stay empty once a stored record's
// key is being looked up (an account that a system code needs, say) leaves
// the look-up to decide: the key is not judged found before the answer.
void tst_DKForeignTextField::nullChangeWhileSearchingAwaitsTheAnswer()
{
    QFETCH(bool, nullAllowed);
    DKForeignTextField field;
    // The range goes up to 9999 because 5104 would not be acceptable under the 999 of the other
    // tests, and no look-up would start.
    field.setCustomValidator(new QIntValidator(1, 9999, &field));
    field.setCurrentValue(QStringLiteral("5104"));
    field.prepareForeignValidation();
    QCOMPARE(field.status(), 2);

    field.setNull(nullAllowed);
    QCOMPARE(field.status(), 2);
    QCOMPARE(field.labelText(), QStringLiteral("Buscando ..."));
    QCOMPARE(field.styleSheet(), QStringLiteral("background-color: #C7B8CB"));
    // Emptied, the key asks for no answer: the flag judges it again.
    field.setCurrentValue(QString());
    // In the row that allowed null this call withdraws the permission; in the other it repeats it.
    // Either way the empty key is judged 0.
    field.setNull(false);
    QCOMPARE(field.status(), 0);
    QCOMPARE(field.labelText(), QStringLiteral("Nulo"));
}

void tst_DKForeignTextField::endOfEditWithinTheEndIsTheSameEnd()
{
    DKForeignTextField field;
    field.setCurrentValue(QStringLiteral("44"));
    // A grid closes the field when it finishes; the key edit then loses the
    // focus and finishes again while the first end is being handled.
    connect(&field, &DKForeignTextField::editingFinished, this,
            [&field] { emit field.foreignKey()->editingFinished(); });
    // Connected after the slot that ends the edit again, so the log sees what is left once the
    // nested end has returned: one set of three entries. Were the nested end passed on, the slot
    // would call itself without end.
    SignalLog log(&field);
    emit field.foreignKey()->editingFinished();
    QCOMPARE(log.entries, QStringList({ "editingFinished", "status 2", "search 44 true" }));
}

void tst_DKForeignTextField::fieldNotValidatedChangesNothing()
{
    DKForeignTextField field;
    field.setValidate(false);
    QCOMPARE(field.validate(), false);
    SignalLog log(&field);
    QTest::keyClicks(field.foreignKey(), QStringLiteral("12"));
    QTest::keyClick(field.foreignKey(), Qt::Key_Return);
    QCOMPARE(field.currentValue(), QStringLiteral("12"));
    // Not even editingFinished is passed on, and the 12 that would otherwise be judged 1 leaves
    // the status at 0.
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(field.status(), 0);
    QCOMPARE(field.labelText(), QString());
}

void tst_DKForeignTextField::setStatusColours_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QString>("label");
    QTest::newRow("invalid") << 0 << "background-color: #ECDCD8" << "";
    QTest::newRow("valid") << 1 << "background-color: #D8E2EC" << "";
    QTest::newRow("searching") << 2 << "background-color: #C7B8CB" << "Buscando ...";
    // The test starts from status 1, so a kept colour is that of valid. The number itself is
    // stored and signalled unchanged: 3 and -1 are not brought into the range 0 to 2.
    QTest::newRow("unknown keeps colour") << 3 << "background-color: #D8E2EC" << "";
    QTest::newRow("negative keeps colour") << -1 << "background-color: #D8E2EC" << "";
}

void tst_DKForeignTextField::setStatusColours()
{
    QFETCH(int, status);
    QFETCH(QString, styleSheet);
    QFETCH(QString, label);

    DKForeignTextField field;
    field.setStatus(1);
    QSignalSpy statusChanged(&field, &DKForeignTextField::statusChanged);
    field.setStatus(status);
    QCOMPARE(field.status(), status);
    QCOMPARE(field.styleSheet(), styleSheet);
    QCOMPARE(field.labelText(), label);
    // The row for status 1 sets the status the field already has and still expects one signal:
    // statusChanged tells of each call, not only of a different value.
    QCOMPARE(statusChanged.count(), 1);
    QCOMPARE(statusChanged.first().first().toInt(), status);
}

void tst_DKForeignTextField::hiddenFieldShowsItsLastStatusOnceShown_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QString>("styleSheet");
    const QString valid = QStringLiteral("background-color: #D8E2EC");
    QTest::newRow("invalid, searching, valid") << QList<int>{0, 2, 1} << valid;
    QTest::newRow("shown while searching") << QList<int>{0, 1, 2} << QStringLiteral("background-color: #C7B8CB");
    // The field showed valid before it was hidden and ends on valid, so its old colour is already
    // right when it is shown.
    QTest::newRow("back to the colour it showed") << QList<int>{2, 0, 1} << valid;
}

// The key field of a form hidden once shown (one a save fills unseen)
// keeps its status, label and signals as ever, and shows the colour of its
// last status once it is shown, without being polished anew on each change
// nobody sees.
void tst_DKForeignTextField::hiddenFieldShowsItsLastStatusOnceShown()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QString, styleSheet);
    QWidget form;
    auto* field = new DKForeignTextField(&form);
    field->setStatus(1);
    // Shown first and then hidden, because a field not yet shown takes its colour at once, as
    // setStatusColours() sees without showing one.
    form.show();
    form.hide();
    const StyleChanges restyled(field);
    QSignalSpy statusChanged(field, &DKForeignTextField::statusChanged);

    for (int status : statuses)
        field->setStatus(status);
    QCOMPARE(field->status(), statuses.last());
    // Holds for every row: each passes through 2, which writes this text, and statuses 0 and 1
    // leave the label as it is.
    QCOMPARE(field->labelText(), QStringLiteral("Buscando ..."));
    QCOMPARE(statusChanged.count(), statuses.size());
    // Must be read before the form is shown again, when the colour held back may be applied.
    QCOMPARE(restyled.count(), 0);

    form.show();
    QCOMPARE(field->styleSheet(), styleSheet);
    // Shown, the field shows each change at once.
    field->setStatus(0);
    QCOMPARE(field->styleSheet(), QStringLiteral("background-color: #ECDCD8"));
}

void tst_DKForeignTextField::foreignKeyWidthProperty()
{
    DKForeignTextField field;
    // setProperty() returns true only for a property declared in the class, so this checks the
    // declaration as well as the setter.
    QVERIFY(field.setProperty("_foreignKeyWidth", 80u));
    QCOMPARE(field.foreignKeyWidth(), 80u);
    QCOMPARE(field.foreignKey()->size(), QSize(80, 20));
    QCOMPARE(field.foreignKey()->minimumSize(), QSize(80, 20));
    QCOMPARE(field.foreignKey()->maximumSize(), QSize(80, 20));

    // With false the new width is only stored: foreignKeyWidth() says 50 while the key edit keeps
    // its 80 pixels.
    field.setForeignKeyWidth(50, false);
    QCOMPARE(field.foreignKeyWidth(), 50u);
    QCOMPARE(field.foreignKey()->size(), QSize(80, 20));
}

void tst_DKForeignTextField::addButtonStaysHidden()
{
    DKForeignTextField field;
    QSignalSpy addParent(&field, &DKForeignTextField::addParentRequested);
    QVERIFY(field.setProperty("_canAddParent", true));
    QCOMPARE(field.canAddParent(), true);
    QVERIFY(addButton(&field)->isEnabled());
    QVERIFY(addButton(&field)->isHidden());
    // click() works on a hidden button but does nothing on a disabled one. So the count rises to 1
    // here and stays at 1 after setCanAddParent(false).
    addButton(&field)->click();
    QCOMPARE(addParent.count(), 1);

    field.setCanAddParent(false);
    QVERIFY(!addButton(&field)->isEnabled());
    addButton(&field)->click();
    QCOMPARE(addParent.count(), 1);
}

void tst_DKForeignTextField::searchButtonAndShortcutAskForPanel()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new DKForeignTextField(&window);
    auto* second = new DKForeignTextField(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    // Focus and shortcuts work only in an active window, so this test needs a shown one, unlike
    // those that send keys straight to the edit.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QSignalSpy firstPanel(first, &DKForeignTextField::panelSearchRequested);
    QSignalSpy secondPanel(second, &DKForeignTextField::panelSearchRequested);
    QTest::mouseClick(searchButton(first), Qt::LeftButton);
    QCOMPARE(firstPanel.count(), 1);
    // The signal carries the field that sent it, so one slot can serve several fields.
    QCOMPARE(firstPanel.first().first().value<DKForeignTextField*>(), first);

    // Each field has the search key; it works in the field that has the focus.
    second->setFocus();
    QTRY_VERIFY(second->foreignKey()->hasFocus());
    // If the shortcut were valid in the whole window, two fields with the same key would make it
    // ambiguous and Qt would activate neither; the unchanged count of the first field shows that
    // only the focused one answers.
    QTest::keyClick(second->foreignKey(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(secondPanel.count(), 1);
    QCOMPARE(firstPanel.count(), 1);
}

void tst_DKForeignTextField::valuesDefaultsAndTexts()
{
    DKForeignTextField field;
    auto* validator = new QIntValidator(1, 999, &field);
    field.setCustomValidator(validator);
    QCOMPARE(field.customValidator(), validator);
    QCOMPARE(field.foreignKey()->validator(), validator);

    QVERIFY(field.setProperty("_currentValue", QStringLiteral("25")));
    QCOMPARE(field.foreignKey()->text(), QStringLiteral("25"));
    // The user property is the one Qt's item delegates and data widget mappers read and write by
    // default, so an editor of this class passes its key through them.
    QCOMPARE(field.metaObject()->userProperty().name(), QByteArray("_currentValue"));
    QCOMPARE(field.status(), 1);

    // Only stores the default: the key stays 25 until setDefault() puts 3 in its place.
    field.setDefaultData(QStringLiteral("3"));
    QCOMPARE(field.currentValue(), QStringLiteral("25"));
    field.setDefault();
    QCOMPARE(field.currentValue(), QStringLiteral("3"));

    field.setLabelWidth(0);
    // A maximum width of 0 leaves the label no room in the row, without hiding it.
    QCOMPARE(descriptionLabel(&field)->maximumWidth(), 0);
    QCOMPARE(DKForeignTextField::notFoundText(), QStringLiteral("No se encontró registro"));
    QCOMPARE(DKForeignTextField::invalidText(), QStringLiteral("No válido"));
    QCOMPARE(DKForeignTextField::searchingText(), QStringLiteral("Buscando ..."));
}

// Creates the QApplication that widgets need before the tests run. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(tst_DKForeignTextField)
#include "tst_dkforeigntextfield.moc"
