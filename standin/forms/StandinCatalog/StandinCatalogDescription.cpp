/*
 * Reads descriptions of forms from JSON files and turns the one asked for into a structure of
 * plain lists. The search opens the files in order of name, goes through the "forms" array of each
 * and converts the first entry whose name matches. Small helpers each turn one shape of nested
 * array into its list type, and several keys share a shape. Reading is lenient: an absent key
 * gives an empty value, and an unreadable file is logged and passed over. Nothing is kept between
 * searches, so each one reads the files again.
 */
#include "StandinCatalogDescription.h"

#include "StandinCatalogLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The leading colon makes this a Qt resource path, so the files are looked up among the program's
// resources, not on disk.
const QString catalogFolder() { return QStringLiteral(":/standincatalog"); }

// Each pair is an array of two texts, as in ["FLDKey", "pkyAccount"]. A pair that is too short
// does no harm, since QJsonArray::at gives an undefined value past the end and that becomes an
// empty text.
StandinCatalogDescription::Answers answers(const QJsonArray& pairs)
{
    StandinCatalogDescription::Answers list;
    for (const QJsonValue& pair : pairs) {
        const QJsonArray values = pair.toArray();
        list << qMakePair(values.at(0).toString(), values.at(1).toString());
    }
    return list;
}

// Only JSON strings come through: a number such as 5 written without quotes becomes an empty text,
// because toString does not convert. The place in the list is kept all the same.
QStringList texts(const QJsonArray& values)
{
    QStringList list;
    for (const QJsonValue& value : values)
        list << value.toString();
    return list;
}

// Each entry is [text, text, [texts]]; the order of the three must follow the order of the members
// of Match, which is filled by position.
QList<StandinCatalogDescription::Match> matches(const QJsonArray& entries)
{
    QList<StandinCatalogDescription::Match> list;
    for (const QJsonValue& entry : entries) {
        const QJsonArray values = entry.toArray();
        list << StandinCatalogDescription::Match{values.at(0).toString(), values.at(1).toString(),
                                                 texts(values.at(2).toArray())};
    }
    return list;
}

// Each entry is [text, [texts]], the shape used for both the record values and the line requests.
QList<StandinCatalogDescription::RecordValues> recordValues(const QJsonArray& entries)
{
    QList<StandinCatalogDescription::RecordValues> list;
    for (const QJsonValue& entry : entries) {
        const QJsonArray values = entry.toArray();
        list << StandinCatalogDescription::RecordValues{values.at(0).toString(), texts(values.at(1).toArray())};
    }
    return list;
}

// Each entry is [text, [texts], [texts]]. The two inner lists are not compared in length here.
QList<StandinCatalogDescription::StoredValues> storedValues(const QJsonArray& entries)
{
    QList<StandinCatalogDescription::StoredValues> list;
    for (const QJsonValue& entry : entries) {
        const QJsonArray values = entry.toArray();
        list << StandinCatalogDescription::StoredValues{values.at(0).toString(), texts(values.at(1).toArray()),
                                                        texts(values.at(2).toArray())};
    }
    return list;
}

// Each entry [request, number column, {column: value, ...}].
QList<StandinCatalogDescription::RangeLines> rangeLines(const QJsonArray& entries)
{
    QList<StandinCatalogDescription::RangeLines> list;
    for (const QJsonValue& entry : entries) {
        const QJsonArray values = entry.toArray();
        // The two lists start empty and are filled below.
        StandinCatalogDescription::RangeLines lines{values.at(0).toString(), values.at(1).toString(), {}, {}};
        const QJsonObject fixed = values.at(2).toObject();
        // The object is split into two lists that belong together by place: {"3": "A", "5": "B"}
        // gives columns 3, 5 and values A, B. Anything added to one list needs its partner in the
        // other.
        for (auto value = fixed.constBegin(); value != fixed.constEnd(); ++value) {
            lines.columns << value.key();
            lines.values << value.value().toString();
        }
        list << lines;
    }
    return list;
}

// The framework's kind of form named as in the catalogue ("Detail").
int componentType(const QString& name)
{
    // Built on the first call and kept. A kind missing from this table cannot be used in the
    // catalogue, even if the framework has it.
    static const QList<QPair<QString, int>> kinds{
        {QStringLiteral("Config"), NKComponentBase::Config},
        {QStringLiteral("Tool"), NKComponentBase::Tool},
        {QStringLiteral("Register"), NKComponentBase::Register},
        {QStringLiteral("Transaction"), NKComponentBase::Transaction},
        {QStringLiteral("Process"), NKComponentBase::Process},
        {QStringLiteral("Parameter"), NKComponentBase::Parameter},
        {QStringLiteral("Detail"), NKComponentBase::Detail}};
    // The name has to match exactly, capitals included: "detail" is not found.
    for (const auto& kind : kinds) {
        if (kind.first == name)
            return kind.second;
    }
    // An unknown or absent kind does not stop the form from loading; it is logged and the form is
    // treated as a Parameter.
    qCWarning(lcStandinCatalog) << "Unknown kind of form in the catalogue:" << name;
    return NKComponentBase::Parameter;
}

QJsonArray catalogForms(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStandinCatalog) << "Cannot read the catalogue file" << path;
        // An empty array lets the search go on with the next file.
        return QJsonArray();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Catches text that does not parse as well as a valid file whose top level is an array. In the
    // second case the logged error text reports no parse error.
    if (!document.isObject()) {
        qCWarning(lcStandinCatalog) << "Catalogue file" << path << "is not valid:" << error.errorString();
        return QJsonArray();
    }
    return document.object().value(QLatin1String("forms")).toArray();
}

} // namespace

// Each key is read on its own, so an entry may leave out whatever it does not need. A misspelt key
// is not reported either: its list just stays empty.
StandinCatalogDescription StandinCatalogDescription::fromJson(const QJsonObject& form)
{
    StandinCatalogDescription description;
    description.componentName = form.value(QLatin1String("name")).toString();
    // The title in the file is the source text for the translation, looked up in the context
    // "StandinCatalogForm". The bytes are kept in a variable because translate takes a plain
    // pointer to them.
    const QByteArray title = form.value(QLatin1String("title")).toString().toUtf8();
    description.title = QCoreApplication::translate("StandinCatalogForm", title.constData());
    description.type = componentType(form.value(QLatin1String("type")).toString());
    description.table = form.value(QLatin1String("table")).toString();
    description.master = form.value(QLatin1String("master")).toString();
    description.fields = texts(form.value(QLatin1String("fields")).toArray());
    description.columnRequests = answers(form.value(QLatin1String("columnRequests")).toArray());
    description.valueRequests = answers(form.value(QLatin1String("valueRequests")).toArray());
    description.valuePairRequests = answers(form.value(QLatin1String("valuePairRequests")).toArray());
    description.notifiedRequests = texts(form.value(QLatin1String("notifiedRequests")).toArray());
    description.browseRequests = answers(form.value(QLatin1String("browseRequests")).toArray());
    description.recordRequests = answers(form.value(QLatin1String("recordRequests")).toArray());
    description.recordValuesRequests = recordValues(form.value(QLatin1String("recordValuesRequests")).toArray());
    // Read in the same shape as the record values above, a name with its list of texts.
    description.lineRequests = recordValues(form.value(QLatin1String("lineRequests")).toArray());
    description.rangeLineRequests = rangeLines(form.value(QLatin1String("rangeLineRequests")).toArray());
    description.currentRecordRequests = answers(form.value(QLatin1String("currentRecordRequests")).toArray());
    description.shownValueRequests = answers(form.value(QLatin1String("shownValueRequests")).toArray());
    description.matchRequests = matches(form.value(QLatin1String("matchRequests")).toArray());
    description.keyMatchRequests = matches(form.value(QLatin1String("keyMatchRequests")).toArray());
    description.storedValuesRequests = storedValues(form.value(QLatin1String("storedValuesRequests")).toArray());
    description.masterStoredRequests = answers(form.value(QLatin1String("masterStoredRequests")).toArray());
    // The filters share the shape of the match requests, so a change to that helper reaches all
    // four lists built with it.
    description.recordFilters = matches(form.value(QLatin1String("recordFilters")).toArray());
    description.searchFilterRequests = matches(form.value(QLatin1String("searchFilterRequests")).toArray());
    return description;
}

StandinCatalogDescription StandinCatalogDescription::find(const QString& componentName)
{
    const QDir folder(catalogFolder());
    // Sorted by name, which settles the outcome when two files describe the same form: the one in
    // a.json wins over the one in b.json.
    for (const QString& file : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        for (const QJsonValue& form : catalogForms(folder.filePath(file))) {
            // The name is compared before anything is converted, so entries that do not match cost
            // no conversion and log nothing about their kind.
            if (form.toObject().value(QLatin1String("name")).toString() == componentName)
                return fromJson(form.toObject());
        }
    }
    // No match gives a default description and no log entry; it is for the caller to notice.
    return StandinCatalogDescription();
}
