// Cost of applying a browse reply to a form: a FillSetModel of 10,000 records
// by 20 columns read by the form's reply interpreter into its models, against
// a bare streaming read of the same document that takes every element's text
// and applies nothing, and the ratio of the two. The records are applied to
// an empty set, and in place of a set of the same size (deleting the records
// it held first); both ratios are printed against the same target. The three
// take turns and each ratio is the median of the turns' ratios. The
// allocator works as in the client's program: large blocks go back to the
// system when freed, and a replaced set pays for faulting its memory in
// again, as it does in the client.
#include "NKComponentProcessAction.h"
#include "NKBenchmarkClock.h"
#include "NKClientMemory.h"
#include "NKReplyReader.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

constexpr int Records = 10000;
constexpr int Columns = 20;
constexpr int Runs = 9;
// Applying the records should cost under four times reading them.
constexpr double TargetRatio = 4.0;

// Has the allocator merge the small blocks freed so far: glibc puts them
// aside and merges them all at its next large request, or at any mallopt
// call, as this one, which sets again what the client set. A side that frees
// many small blocks (a set of records replaced) ends its timing with this,
// so that it pays for its own frees and leaves no bill to the side after it.
void settleFreedMemory()
{
    NKClientMemory::returnLargeBlocks();
}

// The display format of each column: a key, names, codes, amounts,
// quantities, dates, a Base64 text, a flag and a percentage.
const int formats[Columns] = {1, 3, 3, 2, 1, 6, 6, 4, 8, 8, 5, 12, 14, 3, 3, 6, 4, 13, 2, 3};

void startReply(QXmlStreamWriter& writer, const QString& kind)
{
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("ActionRequest"));
    writer.writeAttribute(QStringLiteral("ObjectType"), QStringLiteral("Component"));
    writer.writeAttribute(QStringLiteral("ObjectName"), QStringLiteral("FormBench"));
    writer.writeStartElement(kind);
}

QString metadata()
{
    QString text;
    QXmlStreamWriter writer(&text);
    startReply(writer, QStringLiteral("UpdateMetadata"));
    writer.writeTextElement(QStringLiteral("TableName"), QStringLiteral("bchRecord"));
    for (int column = 0; column < Columns; ++column) {
        writer.writeStartElement(QStringLiteral("Field"));
        writer.writeTextElement(QStringLiteral("FieldName"),
                                QStringLiteral("fldColumn%1").arg(column));
        writer.writeTextElement(QStringLiteral("FieldAlias"),
                                QStringLiteral("Columna %1").arg(column));
        writer.writeTextElement(QStringLiteral("Format"), QString::number(formats[column]));
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return text;
}

QString cell(int record, int column)
{
    switch (formats[column]) {
    case 5:
        return QString::fromLatin1(QStringLiteral("Observación %1 del registro").arg(record)
                                       .toUtf8().toBase64());
    case 6:
    case 4:
    case 14:
        return QString::number(record * 7 % 100000 / 100.0, 'f', 2);
    case 8:
        return QStringLiteral("2021-%1-%2").arg(record % 12 + 1, 2, 10, QLatin1Char('0'))
            .arg(record % 28 + 1, 2, 10, QLatin1Char('0'));
    case 12:
        return QString::number(record % 2);
    case 2:
        return QString::number(record % 50 + 1);
    case 13:
        return QStringLiteral("10:%1:00").arg(record % 60, 2, 10, QLatin1Char('0'));
    default:
        return column == 0 ? QString::number(record + 1)
                           : QStringLiteral("Texto %1 de la columna %2").arg(record).arg(column);
    }
}

QString browse()
{
    QString text;
    QXmlStreamWriter writer(&text);
    startReply(writer, QStringLiteral("FillSetModel"));
    writer.writeTextElement(QStringLiteral("CallerComponent"), QString());
    writer.writeTextElement(QStringLiteral("FillSetModel"), QStringLiteral("1"));
    writer.writeTextElement(QStringLiteral("Status"), QStringLiteral("1"));
    writer.writeTextElement(QStringLiteral("Stats"), QStringLiteral("%1,0,0,0,%1").arg(Records));
    writer.writeTextElement(QStringLiteral("Pack"), QStringLiteral("1"));
    const QString modifiers = QStringLiteral("|1|2|1|2|0|0");
    for (int record = 0; record < Records; ++record) {
        QStringList values;
        QStringList displays;
        for (int column = 0; column < Columns; ++column) {
            values << cell(record, column);
            // Keys of other tables show their record's label.
            displays << (formats[column] == 2 ? QStringLiteral("Etiqueta %1").arg(record % 50)
                                              : values.last());
        }
        writer.writeTextElement(QStringLiteral("Row"), values.join(QLatin1Char('|')) + modifiers);
        writer.writeTextElement(QStringLiteral("RowDisp"),
                                displays.join(QLatin1Char('|')) + modifiers);
    }
    writer.writeEndDocument();
    return text;
}

// Every element of the document, with the text of those that hold one. The
// stream reader is handed the text as the form's is (its UTF-8 a piece at a
// time, NKReplyReader): both sides then pay alike for the text's memory.
qint64 bareRead(const QString& document)
{
    NKReplyReader replyReader(document);
    QXmlStreamReader& reader = replyReader.xml();
    qint64 characters = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        if (name != QLatin1String("ActionRequest") && name != QLatin1String("FillSetModel"))
            characters += reader.readElementText().size();
    }
    if (reader.hasError())
        qFatal("The benchmark's document is not well formed: %s", qPrintable(reader.errorString()));
    return characters;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    NKClientMemory::returnLargeBlocks();
    QApplication application(argc, argv);
    NKTestMainWindow host;
    NKTestComponent* form = host.addTestComponent(QStringLiteral("FormBench"),
                                                  NKComponentBase::Register,
                                                  QStringLiteral("bchRecord"));
    form->processXMLRequest(metadata(), QString());
    QCoreApplication::processEvents();

    const QString document = browse();
    QStandardItemModel* set = form->componentSetModel();
    qint64 characters = 0;
    NKBenchmarkTurns intoEmpty;
    NKBenchmarkTurns replacing;
    // The first turn replaces a set as large as the others do.
    form->processXMLRequest(document, QString());
    // The three in turns, so that a busy moment of the machine weighs on all alike.
    // Each ends by settling what it freed (the replaced set), so that no side
    // pays for the records another one let go.
    const auto apply = [&] {
        form->processXMLRequest(document, QString());
        settleFreedMemory();
    };
    settleFreedMemory();
    for (int run = 0; run < Runs; ++run) {
        const NKBenchmarkTiming bare = timed([&] {
            characters = bareRead(document);
            settleFreedMemory();
        });
        replacing.add(bare, timed(apply));
        set->removeRows(0, set->rowCount());
        settleFreedMemory();
        intoEmpty.add(bare, timed(apply));
    }
    if (set->rowCount() != Records || set->columnCount() != Columns || characters == 0)
        qFatal("The reply was not applied: %d records of %d columns", set->rowCount(),
               set->columnCount());

    const auto milliseconds = [](qint64 nanoseconds) {
        return QString::number(nanoseconds / 1000000.0, 'f', 1).rightJustified(8);
    };
    const double ratio = intoEmpty.wallRatio();
    const double replacedRatio = replacing.wallRatio();
    const auto verdict = [](double value) { return value <= TargetRatio ? "" : "  over target"; };
    QTextStream out(stdout);
    out << "FillSetModel of " << Records << " records by " << Columns << " columns ("
        << document.size() / 1024 << " KiB)\n"
        << "medians of " << Runs << " turns; ratios are medians of each turn's ratio\n"
        << "bare QXmlStreamReader pass   " << milliseconds(intoEmpty.baselineWall()) << " ms\n"
        << "applied to the form's models " << milliseconds(intoEmpty.wall()) << " ms\n"
        << "replacing as many records    " << milliseconds(replacing.wall()) << " ms\n"
        << "ratio into an empty set " << QString::number(ratio, 'f', 2) << " (target "
        << TargetRatio << " at most)" << verdict(ratio) << "\n"
        << "ratio replacing a set   " << QString::number(replacedRatio, 'f', 2) << " (target "
        << TargetRatio << " at most)" << verdict(replacedRatio) << "\n";
    return 0;
}
