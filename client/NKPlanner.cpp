/*
 * Collects the planner form's fields into a value list indexed by NKPlanner::Value and turns such
 * a list into the Schedule XML. The accept button and the list slot both emit the message with an
 * XML declaration, while plannerRequestXML returns it without one; all three go through
 * scheduleXML. That method asks the host's components for the users of the group and builds the
 * Command list before it writes any element. Without a host or the needed component, the group
 * choice or the user list stays empty.
 */
#include "NKPlanner.h"

#include "NKClientLog.h"
#include "NKComponentBase.h"
#include "NKMainWindowBase.h"
#include "NKUIntValidator.h"
#include "NKValidatorCreator.h"
#include "NKVersion.h"

#include <QDate>
#include <QTime>
#include <QXmlStreamWriter>

namespace {

const QString groupForm = QStringLiteral("FormGroup");
const QString messageUserForm = QStringLiteral("FormMessageUser");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// Schedule elements that carry a value of the list as it is, in document order.
struct ScheduleElement
{
    QString name;
    // An index into the value list (NKPlanner::Value), not the value itself.
    int value;
};

// The order here is that of the XML, which differs from the enum: Weekday comes before Hour here
// but after Minute in the value list. Each entry carries its own index, so the two orders are
// independent.
const QList<ScheduleElement>& momentElements()
{
    static const QList<ScheduleElement> elements = {
        {QStringLiteral("Year"), NKPlanner::Year},
        {QStringLiteral("Month"), NKPlanner::Month},
        {QStringLiteral("Day"), NKPlanner::Day},
        {QStringLiteral("Weekday"), NKPlanner::Weekday},
        {QStringLiteral("Hour"), NKPlanner::Hour},
        {QStringLiteral("Minute"), NKPlanner::Minute},
        {QStringLiteral("Period"), NKPlanner::Period},
        {QStringLiteral("RequestDate"), NKPlanner::RequestDate},
        {QStringLiteral("ID"), NKPlanner::Identifier},
    };
    return elements;
}

} // namespace

NKPlanner::NKPlanner(NKMainWindowBase* host)
    : QWidget(host, Qt::Popup)
    , _host(host)
{
    // The fields exist only after setupUi, so the validators and the button connection must follow
    // it.
    setupUi(this);
    setUpValidators();
    connect(pbtAccept, &QPushButton::clicked, this,
            QOverload<>::of(&NKPlanner::sendPlannerRequest));
}

void NKPlanner::setUpValidators()
{
    const struct
    {
        QLineEdit* field;
        const char* type;
        quint64 top;
    } ranges[] = {
        {ledYear, "SMALLINT", 2999}, {ledPeriod, "SMALLINT", 49999}, {ledMonth, "TINYINT", 12},
        {ledDay, "TINYINT", 31},     {ledHour, "TINYINT", 24},       {ledMinute, "TINYINT", 60},
        {ledWeekday, "TINYINT", 7},
    };
    for (const auto& range : ranges) {
        QValidator* validator = NKValidatorCreator::createValidator(
            range.field, QLatin1String(range.type), QStringLiteral("UNSIGNED"), QString());
        // The upper limit can be set only on an NKUIntValidator; a validator of another type is
        // used as it was created.
        if (auto* unsignedValidator = qobject_cast<NKUIntValidator*>(validator)) {
            unsignedValidator->setRange(0, range.top);
            unsignedValidator->setIncludeZero(true);
        }
        range.field->setValidator(validator);
    }
    ledSubject->setValidator(NKValidatorCreator::createValidator(
        ledSubject, QStringLiteral("VARCHAR"), QStringLiteral("50"), QStringLiteral("SPACE")));
    ledID->setValidator(NKValidatorCreator::createValidator(ledID, QStringLiteral("VARCHAR"),
                                                            QStringLiteral("30"), QString()));
}

void NKPlanner::loadGroups()
{
    NKComponentBase* groups = _host ? _host->findComponent(groupForm) : nullptr;
    if (!groups)
        qCWarning(lcClient) << "The planner offers no group:" << groupForm << "is not loaded";
    const QMap<QString, QVariant> names =
        groups ? groups->dataLabelFields(QString()) : QMap<QString, QVariant>();

    // The group whose name equals the current user text is preselected. With keys "10" for
    // "Ventas" and "20" for "Compras" and the user text "Compras", index 1 is chosen; with no
    // match it is the first entry, and with an empty list none.
    const QString user = cbxUser->currentText();
    cbxGroup->clear();
    int current = 0;
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        const QString name = it.value().toString();
        if (name == user)
            current = cbxGroup->count();
        // The key travels as item data beside the visible name; formValues reads both back as
        // GroupKey and GroupName.
        cbxGroup->addItem(name, it.key());
    }
    cbxGroup->setCurrentIndex(cbxGroup->count() > 0 ? current : -1);
}

// Keeps a text from splitting the comma-joined list: "O'Neil, Ana" becomes "ONeil Ana".
QString NKPlanner::commandText(const QString& text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char(','));
    cleaned.remove(QLatin1Char('\''));
    return cleaned;
}

QStringList NKPlanner::formValues() const
{
    QStringList data;
    data.reserve(ValueCount);
    // The order must match NKPlanner::Value exactly, because the readers pick values by position.
    data << cbxGroup->currentData().toString() << ledYear->text() << ledMonth->text()
         << ledDay->text() << ledHour->text() << ledMinute->text() << ledWeekday->text()
         << ledPeriod->text() << QDate::currentDate().toString(dateFormat) << ledID->text()
         << ledSubject->text() << ledMessage->toPlainText() << cbxGroup->currentText();
    return data;
}

void NKPlanner::sendPlannerRequest()
{
    // Slots connected directly run inside the emit, so the disabled button prevents a second send
    // if one of them processes events. It is enabled again before closing so that the form can be
    // used once more.
    pbtAccept->setEnabled(false);
    emit plannerRequest(scheduleXML(formValues(), true));
    pbtAccept->setEnabled(true);
    close();
}

void NKPlanner::sendPlannerRequest(QStringList data)
{
    emit plannerRequest(scheduleXML(data, true));
}

QString NKPlanner::plannerRequestXML(const QStringList& data)
{
    return scheduleXML(data, false);
}

QString NKPlanner::commandList(const QStringList& data)
{
    // The fields are positional. A value absent from a short list is read as an empty text and
    // still takes its place, so later fields do not shift. The message goes in as Base64, whose
    // alphabet has no comma or apostrophe, so it keeps its punctuation: "a,b" travels as "YSxi".
    QStringList command;
    command << QStringLiteral("NULL") << commandText(_host ? _host->userKey() : QString())
            << commandText(data.value(GroupKey)) << commandText(data.value(Subject))
            << QStringLiteral("0") << QDate::currentDate().toString(dateFormat)
            << QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))
            << QString::fromLatin1(data.value(MessageText).toUtf8().toBase64());
    const QList<int> modifiers = NKVersion::defaultModifiers();
    for (int modifier : modifiers)
        command << QString::number(modifier);
    return command.join(QLatin1Char(','));
}

QString NKPlanner::groupUsers(const QString& groupKey, const QString& groupName)
{
    NKComponentBase* messages = _host ? _host->findComponent(messageUserForm) : nullptr;
    if (!messages) {
        qCWarning(lcClient) << "The schedule names no user:" << messageUserForm
                            << "is not loaded";
        return QString();
    }
    // An answer that does not convert to a list gives no users, and the Users element is then
    // written empty.
    const QVariantList answer =
        messages->processRequestExec(QStringLiteral("UsersString"),
                                     QStringList{groupKey, groupName})
            .toList();
    QStringList users;
    for (const QVariant& user : answer)
        users << commandText(user.toString());
    return users.join(QLatin1Char(','));
}

QString NKPlanner::scheduleXML(const QStringList& data, bool withDeclaration)
{
    // Only the Command and Users lists carry cleaned texts. The elements below take the values as
    // they are, since the writer escapes XML's special characters itself.
    const QString command = commandList(data);
    const QString users = groupUsers(data.value(GroupKey), data.value(GroupName));

    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    if (withDeclaration)
        writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Schedule"));
    writer.writeTextElement(QStringLiteral("DifferDateAndTime"), QStringLiteral("1"));
    writer.writeTextElement(QStringLiteral("SourceUser"), _host ? _host->userKey() : QString());
    writer.writeTextElement(QStringLiteral("TargetGroup"), data.value(GroupKey));
    writer.writeTextElement(QStringLiteral("TaskType"), QStringLiteral("3"));
    for (const ScheduleElement& element : momentElements())
        writer.writeTextElement(element.name, data.value(element.value));
    writer.writeTextElement(QStringLiteral("Users"), users);
    writer.writeTextElement(QStringLiteral("Command"), command);
    writer.writeEndElement();
    if (withDeclaration)
        writer.writeEndDocument();
    return xml;
}
