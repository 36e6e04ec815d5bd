/*
 * Reads back the Schedule XML that the planner makes in three ways: returned by plannerRequestXML,
 * emitted by sendPlannerRequest, or emitted when the form is accepted. The fixture supplies a host
 * with a user key, a group form and a message form that answers with user keys, and the planner
 * draws on them through the host. Tests of the form call loadGroups before accept(), because the
 * chosen group goes into the message and into the question for its users. The XML is then taken
 * apart by scheduleElements, elementText and commandValues, which the tests share.
 */
#include "NKPlanner.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "NKVersion.h"

#include <QSignalSpy>
#include <QValidator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The host as the planner sees it: a logged-in user with a key.
class PlannerHost : public NKTestMainWindow
{
public:
    // Comes back in the message as SourceUser and as the second value of Command.
    QString userKey() override { return QStringLiteral("7"); }
};

// The group form: its groups by key.
class GroupForm : public NKTestComponent
{
public:
    GroupForm()
        : NKTestComponent(QStringLiteral("FormGroup"), Parameter, QStringLiteral("msgGroup"))
    {
    }
    // The requested field is ignored; the whole map is the answer.
    QMap<QString, QVariant> dataLabelFields(const QString&) override { return groups; }

    // Keys are texts and sort character by character, so 10 comes before 2.
    QMap<QString, QVariant> groups;
};

// The children of the Schedule root, in document order, as name and text.
QList<QPair<QString, QString>> scheduleElements(const QString& xml)
{
    // Text that is not XML, or has another root, gives an empty list.
    QList<QPair<QString, QString>> elements;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("Schedule"))
        return elements;
    while (reader.readNextStartElement()) {
        // Copied before the text is read, because reader.name() refers to the current element and
        // the reader moves on.
        const QString name = reader.name().toString();
        // Leaves the reader at the end of this element, from where the loop finds the next
        // sibling. A nested element would be a reading error and end the loop.
        elements.append({name, reader.readElementText()});
    }
    return elements;
}

// Gives the first element of that name. A missing element yields a null text, which compares equal
// to an empty one, so callers cannot tell the two apart.
QString elementText(const QString& xml, const QString& name)
{
    const QList<QPair<QString, QString>> elements = scheduleElements(xml);
    for (const auto& element : elements) {
        if (element.first == name)
            return element.second;
    }
    return QString();
}

// Splits at every comma and keeps empty parts, so values are known by position. One comma left
// inside a value would shift all that follow and make 15 parts out of 14.
QStringList commandValues(const QString& xml)
{
    return elementText(xml, QStringLiteral("Command")).split(QLatin1Char(','));
}

QString declaration()
{
    return QStringLiteral("<?xml version=\"1.0\"?>");
}

} // namespace

// The task planner: its form, its group choice and the Schedule message that
// each of its three builders makes.
class tst_NKPlanner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scheduleElementsInOrder();
    void commandListOfTheRecord();
    void subjectLosesItsSeparatorsOnEveryPath_data();
    void subjectLosesItsSeparatorsOnEveryPath();
    void messageTextTravelsAsBase64OfUtf8_data();
    void messageTextTravelsAsBase64OfUtf8();
    void sentMessageDiffersOnlyByItsDeclaration();
    void formStartsWithTheScheduleConventions();
    void fieldsAcceptTheirRanges_data();
    void fieldsAcceptTheirRanges();
    void groupsInKeyOrder();
    void groupOfTheUserIsChosen();
    void withoutGroupOrMessageFormsTheMessageGoesOutEmpty();
    void acceptSendsTheFormAndCloses();

private:
    QStringList values(const QString& subject = QStringLiteral("Cierre"),
                       const QString& message = QStringLiteral("Revisar")) const;
    // Accepts the form and answers the message it sent.
    QString accept();

    std::unique_ptr<PlannerHost> _host;
    std::unique_ptr<GroupForm> _groups;
    std::unique_ptr<NKPlanner> _planner;
    // Not owned here; it belongs with the host and is set to null when a test replaces the host.
    NKTestComponent* _messages = nullptr;
    // The argument of each UsersString request, emptied by init.
    QList<QVariant> _usersArguments;
};

void tst_NKPlanner::init()
{
    _host = std::make_unique<PlannerHost>();
    _groups = std::make_unique<GroupForm>();
    _groups->groups = {{QStringLiteral("2"), QStringLiteral("Ventas")},
                       {QStringLiteral("10"), QStringLiteral("Compras")}};
    _host->addComponent(_groups.get());
    _messages = _host->addTestComponent(QStringLiteral("FormMessageUser"), NKComponentBase::Detail);
    _usersArguments.clear();
    // Only UsersString is answered and noted; any other request gets an invalid QVariant.
    _messages->setHandler([this](const QString& request, const QVariant& argument) {
        if (request != QLatin1String("UsersString"))
            return QVariant();
        _usersArguments.append(argument);
        // One answer holds a comma and another is a number. The message must carry them as 3,45,9:
        // the inner comma is dropped, so that 4,5 does not read as two users.
        return QVariant(QVariantList{QStringLiteral("3"), QStringLiteral("4,5"), 9});
    });
    _planner = std::make_unique<NKPlanner>(_host.get());
}

void tst_NKPlanner::cleanup()
{
    // The planner is a child of the host, so it must go first; otherwise the host would delete it
    // and this pointer would delete it again.
    _planner.reset();
    _groups.reset();
    _host.reset();
}

// The record in the planner's order: group key, year, month, day, hour, minute, weekday, period,
// request date, identifier, subject, message, group name. The position of a value decides which
// element it fills.
QStringList tst_NKPlanner::values(const QString& subject, const QString& message) const
{
    return {QStringLiteral("2"),  QStringLiteral("0"),    QStringLiteral("12"),
            QStringLiteral("31"), QStringLiteral("24"),   QStringLiteral("60"),
            QStringLiteral("5"),  QStringLiteral("1440"), QStringLiteral("2024-12-30"),
            QStringLiteral("T-1"), subject,               message,
            QStringLiteral("Ventas")};
}

// Answers a text only if the click sent exactly one message. None or several give a null text,
// which has no elements and a single command value.
QString tst_NKPlanner::accept()
{
    QSignalSpy sent(_planner.get(), &NKPlanner::plannerRequest);
    QTest::mouseClick(_planner->pbtAccept, Qt::LeftButton);
    return sent.size() == 1 ? sent.first().first().toString() : QString();
}

void tst_NKPlanner::scheduleElementsInOrder()
{
    const QString xml = _planner->plannerRequestXML(values());
    // The order differs from that of the record: the weekday, 5, follows the minute there but
    // stands before the hour here. Command is compared with itself, so only its name and place are
    // checked; commandListOfTheRecord looks inside.
    const QList<QPair<QString, QString>> expected = {
        {"DifferDateAndTime", "1"}, {"SourceUser", "7"},     {"TargetGroup", "2"},
        {"TaskType", "3"},          {"Year", "0"},           {"Month", "12"},
        {"Day", "31"},              {"Weekday", "5"},        {"Hour", "24"},
        {"Minute", "60"},           {"Period", "1440"},      {"RequestDate", "2024-12-30"},
        {"ID", "T-1"},              {"Users", "3,45,9"},
        {"Command", elementText(xml, "Command")}};
    QCOMPARE(scheduleElements(xml), expected);
    QVERIFY(!xml.contains("<?xml"));
    // Asked once, with the first and the last value of the record: group key and group name.
    QCOMPARE(_usersArguments,
             (QList<QVariant>{QStringList{QStringLiteral("2"), QStringLiteral("Ventas")}}));
}

// The 14 values are NULL, user, group, subject, 0, date, time and encoded message, followed by the
// default modifiers from position 8. Date and time are those of the moment of building, not the
// request date 2024-12-30 of the record.
void tst_NKPlanner::commandListOfTheRecord()
{
    const QString xml = _planner->plannerRequestXML(values());
    const QStringList command = commandValues(xml);
    QCOMPARE(command.size(), 14);
    QCOMPARE(command.mid(0, 6),
             (QStringList{"NULL", "7", "2", "Cierre", "0",
                          QDate::currentDate().toString("yyyy-MM-dd")}));
    QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(command.at(6)).hasMatch(),
             qPrintable(command.at(6)));
    // Base64 of the default message, Revisar: 7 bytes become 12 characters. The Base64 alphabet
    // has no comma, so a message cannot break the list.
    QCOMPARE(command.at(7), QStringLiteral("UmV2aXNhcg=="));
    QStringList modifiers;
    for (int modifier : NKVersion::defaultModifiers())
        modifiers << QString::number(modifier);
    QCOMPARE(command.mid(8), modifiers);
}

void tst_NKPlanner::subjectLosesItsSeparatorsOnEveryPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("returned") << "returned";
    QTest::newRow("sent") << "sent";
    QTest::newRow("form") << "form";
}

void tst_NKPlanner::subjectLosesItsSeparatorsOnEveryPath()
{
    QFETCH(QString, path);
    // Holds both marks that must go: the comma, which would split the list, and the apostrophes.
    const QString subject = QStringLiteral("Crear un registro en el componente 'Cierre, mes'");
    QString xml;
    if (path == QLatin1String("returned")) {
        xml = _planner->plannerRequestXML(values(subject));
    } else if (path == QLatin1String("sent")) {
        QSignalSpy sent(_planner.get(), &NKPlanner::plannerRequest);
        _planner->sendPlannerRequest(values(subject));
        QCOMPARE(sent.size(), 1);
        xml = sent.first().first().toString();
    } else {
        _planner->loadGroups();
        // setText is not held back by the field's validator, which refuses apostrophes, so the
        // form's path has to strip them itself.
        _planner->ledSubject->setText(subject);
        xml = accept();
    }
    const QStringList command = commandValues(xml);
    QCOMPARE(command.size(), 14);
    // The marks are removed, not replaced: the blank after the comma is the one that stays between
    // Cierre and mes.
    QCOMPARE(command.at(3), QStringLiteral("Crear un registro en el componente Cierre mes"));
}

void tst_NKPlanner::messageTextTravelsAsBase64OfUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    // An empty message leaves an empty value at position 7, and the later values keep their
    // places.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("accents") << QStringLiteral("Año, ñandú y 'más'\tfin")
                             << QString::fromLatin1(
                                    QStringLiteral("Año, ñandú y 'más'\tfin").toUtf8().toBase64());
}

void tst_NKPlanner::messageTextTravelsAsBase64OfUtf8()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    // The same text goes through the record first and then through the form, and both must encode
    // it alike.
    QCOMPARE(commandValues(_planner->plannerRequestXML(values("Aviso", text))).at(7), encoded);

    _planner->loadGroups();
    _planner->ledMessage->setPlainText(text);
    QCOMPARE(commandValues(accept()).at(7), encoded);
}

void tst_NKPlanner::sentMessageDiffersOnlyByItsDeclaration()
{
    QSignalSpy sent(_planner.get(), &NKPlanner::plannerRequest);
    _planner->sendPlannerRequest(values());
    const QString returned = _planner->plannerRequestXML(values());
    QCOMPARE(sent.size(), 1);
    const QString sentXml = sent.first().first().toString();
    QVERIFY(sentXml.trimmed().startsWith(declaration()));
    QVERIFY(!returned.contains("<?xml"));

    // The time of the record is the only value that may have moved on.
    auto withoutTime = [](QList<QPair<QString, QString>> elements) {
        for (auto& element : elements) {
            if (element.first == QLatin1String("Command")) {
                QStringList command = element.second.split(QLatin1Char(','));
                command.removeAt(6);
                element.second = command.join(QLatin1Char(','));
            }
        }
        return elements;
    };
    QCOMPARE(withoutTime(scheduleElements(sentXml)), withoutTime(scheduleElements(returned)));
}

void tst_NKPlanner::formStartsWithTheScheduleConventions()
{
    QCOMPARE(_planner->objectName(), QStringLiteral("uiPlanner"));
    QVERIFY(_planner->windowFlags().testFlag(Qt::Popup));
    QCOMPARE(_planner->parentWidget(), _host.get());
    // These fields start at 0, while the day starts at 1, since its label gives 0 the meaning of
    // every day.
    for (QLineEdit* field : {_planner->ledYear, _planner->ledMonth, _planner->ledHour,
                             _planner->ledMinute, _planner->ledWeekday, _planner->ledPeriod})
        QCOMPARE(field->text(), QStringLiteral("0"));
    QCOMPARE(_planner->ledDay->text(), QStringLiteral("1"));
    QVERIFY(!_planner->ledID->isEnabled());
    QVERIFY(!_planner->cbxUser->isEnabled());
    // Compared exactly, down to the two blanks before the closing bracket.
    QCOMPARE(_planner->label_10->text(), QStringLiteral("Día del mes ( 0 Todos  ) :"));
    QCOMPARE(_planner->label_13->text(), QStringLiteral("Hora ( 24 Todas ) :"));
    QCOMPARE(_planner->pbtAccept->text(), QStringLiteral("&Aceptar"));
    QCOMPARE(_planner->pbtAccept->shortcut(), QKeySequence(QStringLiteral("Ctrl+Return")));
    QVERIFY(_planner->pbtAccept->isDefault());
    QCOMPARE(_planner->pbtCancel->shortcut(), QKeySequence(QStringLiteral("Esc")));
    // The Tab key writes a tab into the message instead of leaving the field.
    QVERIFY(!_planner->ledMessage->tabChangesFocus());

    _planner->show();
    QTest::mouseClick(_planner->pbtCancel, Qt::LeftButton);
    QVERIFY(!_planner->isVisible());
}

void tst_NKPlanner::fieldsAcceptTheirRanges_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    // Most ranges are checked at their edge, with the last value accepted and the first one
    // refused. Hour 24 is accepted because the form's label gives it the meaning of every hour.
    QTest::newRow("year 0") << "ledYear" << "0" << true;
    QTest::newRow("year 2999") << "ledYear" << "2999" << true;
    QTest::newRow("year 3000") << "ledYear" << "3000" << false;
    QTest::newRow("month 12") << "ledMonth" << "12" << true;
    QTest::newRow("month 13") << "ledMonth" << "13" << false;
    QTest::newRow("day 31") << "ledDay" << "31" << true;
    QTest::newRow("day 32") << "ledDay" << "32" << false;
    QTest::newRow("hour 24") << "ledHour" << "24" << true;
    QTest::newRow("hour 25") << "ledHour" << "25" << false;
    QTest::newRow("minute 60") << "ledMinute" << "60" << true;
    QTest::newRow("minute 61") << "ledMinute" << "61" << false;
    QTest::newRow("weekday 7") << "ledWeekday" << "7" << true;
    QTest::newRow("weekday 8") << "ledWeekday" << "8" << false;
    QTest::newRow("period 49999") << "ledPeriod" << "49999" << true;
    QTest::newRow("period 50000") << "ledPeriod" << "50000" << false;
    QTest::newRow("negative hour") << "ledHour" << "-1" << false;
    // The field lets a comma through although the message drops it later; an apostrophe is already
    // refused here.
    QTest::newRow("subject with comma") << "ledSubject" << "Cierre, mayo" << true;
    QTest::newRow("subject with apostrophe") << "ledSubject" << "Cierre 'mayo'" << false;
    QTest::newRow("identifier") << "ledID" << "T-1.a@b_c" << true;
    QTest::newRow("identifier with blank") << "ledID" << "T 1" << false;
}

void tst_NKPlanner::fieldsAcceptTheirRanges()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    // Found by object name, so the names in the table must match those of the form's fields.
    auto* edit = _planner->findChild<QLineEdit*>(field);
    QVERIFY(edit && edit->validator());
    QString input = text;
    int position = 0;
    // The validator is asked directly. Both Intermediate and Invalid count as not acceptable, so a
    // half-typed value is no pass.
    QCOMPARE(edit->validator()->validate(input, position) == QValidator::Acceptable, acceptable);
}

// Keys compare as text: 10 sorts before 2, which puts Compras above Ventas, and the key 1 added
// later sorts before both.
void tst_NKPlanner::groupsInKeyOrder()
{
    _planner->loadGroups();
    QCOMPARE(_planner->cbxGroup->count(), 2);
    QCOMPARE(_planner->cbxGroup->itemText(0), QStringLiteral("Compras"));
    QCOMPARE(_planner->cbxGroup->itemData(0).toString(), QStringLiteral("10"));
    QCOMPARE(_planner->cbxGroup->itemText(1), QStringLiteral("Ventas"));
    QCOMPARE(_planner->cbxGroup->currentIndex(), 0);

    // Shown again, the list is built anew from the group form.
    _groups->groups.insert(QStringLiteral("1"), QStringLiteral("Gerencia"));
    _planner->loadGroups();
    // Three and not five: the earlier entries are cleared before the list is filled.
    QCOMPARE(_planner->cbxGroup->count(), 3);
    QCOMPARE(_planner->cbxGroup->itemText(0), QStringLiteral("Gerencia"));
}

void tst_NKPlanner::groupOfTheUserIsChosen()
{
    // The name has to be there before loadGroups, which makes the choice. Without it the first
    // group, Compras, would be current, as in groupsInKeyOrder.
    _planner->cbxUser->addItem(QStringLiteral("Ventas"));
    _planner->loadGroups();
    QCOMPARE(_planner->cbxGroup->currentText(), QStringLiteral("Ventas"));
    const QString xml = accept();
    QCOMPARE(elementText(xml, "TargetGroup"), QStringLiteral("2"));
    QCOMPARE(commandValues(xml).at(2), QStringLiteral("2"));
}

void tst_NKPlanner::withoutGroupOrMessageFormsTheMessageGoesOutEmpty()
{
    // The planner goes before its parent is replaced, for the same reason as in cleanup.
    _planner.reset();
    _host = std::make_unique<PlannerHost>();
    _groups.reset();
    _messages = nullptr;
    _planner = std::make_unique<NKPlanner>(_host.get());
    _planner->loadGroups();
    QCOMPARE(_planner->cbxGroup->count(), 0);
    const QString xml = accept();
    QCOMPARE(elementText(xml, "TargetGroup"), QString());
    QCOMPARE(elementText(xml, "Users"), QString());
    // The empty texts above would look the same if nothing had been sent; 14 values prove that a
    // message went out.
    QCOMPARE(commandValues(xml).size(), 14);
}

void tst_NKPlanner::acceptSendsTheFormAndCloses()
{
    _planner->loadGroups();
    _planner->ledYear->setText(QStringLiteral("2025"));
    _planner->ledHour->setText(QStringLiteral("8"));
    _planner->ledSubject->setText(QStringLiteral("Respaldo"));
    _planner->ledMessage->setPlainText(QStringLiteral("Hacer el respaldo"));
    _planner->show();
    const QString first = accept();
    QVERIFY(!_planner->isVisible());
    // The button has to be usable again, as the form is shown and accepted a second time below.
    QVERIFY(_planner->pbtAccept->isEnabled());
    QVERIFY(first.trimmed().startsWith(declaration()));
    QCOMPARE(elementText(first, "Year"), QStringLiteral("2025"));
    QCOMPARE(elementText(first, "Hour"), QStringLiteral("8"));
    // Never set by this test: the day is the form's starting value, and the group is the first in
    // key order.
    QCOMPARE(elementText(first, "Day"), QStringLiteral("1"));
    QCOMPARE(elementText(first, "TargetGroup"), QStringLiteral("10"));
    // The form supplies today's date itself, whereas a record brings its own.
    QCOMPARE(elementText(first, "RequestDate"), QDate::currentDate().toString("yyyy-MM-dd"));
    QCOMPARE(_usersArguments.last().toStringList(),
             (QStringList{QStringLiteral("10"), QStringLiteral("Compras")}));

    // The fields keep their values: a second accept sends the same task.
    _planner->show();
    const QString second = accept();
    QCOMPARE(elementText(second, "Year"), QStringLiteral("2025"));
    QCOMPARE(commandValues(second).at(3), QStringLiteral("Respaldo"));
    // Only the encoded message is compared between the two sendings, as the time in the command
    // may differ.
    QCOMPARE(commandValues(second).at(7), commandValues(first).at(7));
}

QTEST_MAIN(tst_NKPlanner)
#include "tst_nkplanner.moc"
