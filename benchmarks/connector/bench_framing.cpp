// Cost of framing a document against compressing it alone: frames and reads
// back a 1 MB XML document, and compresses and decompresses the same bytes
// with bare qCompress/qUncompress at the same level. Prints the ratio.
#include "NKBenchmarkClock.h"
#include "NKFrameCodec.h"
#include "NKFrameReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTextStream>

namespace {

QByteArray sampleDocument()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ActionRequest ObjectType=\"Component\" "
                     "ObjectName=\"FormSalesNote\"><FillSetModel>";
    int row = 0;
    while (xml.size() < 1024 * 1024) {
        xml += "<Record>" + QByteArray::number(row) + "|Cliente " + QByteArray::number(row * 7919 % 1000)
            + "|2026-12-" + QByteArray::number(row % 28 + 1) + "|" + QByteArray::number(row * 1.25, 'f', 2)
            + "|1|1|1|1|0|0</Record>";
        ++row;
    }
    return xml + "</FillSetModel></ActionRequest>";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray document = sampleDocument();
    const int level = 5;
    const int runs = 15;
    QByteArray sink;

    const qint64 bare = bestOf(runs, [&] { sink = qUncompress(qCompress(document, level)); });
    const qint64 framed = bestOf(runs, [&] {
        QByteArray frame = NKFrameCodec::encode(document, level);
        QBuffer buffer(&frame);
        buffer.open(QIODevice::ReadOnly);
        NKFrameReader reader;
        reader.read(&buffer, &sink);
    });
    if (sink != document)
        qFatal("the framed document did not come back unchanged");

    QTextStream out(stdout);
    out << "document bytes: " << document.size() << "\n"
        << "qCompress+qUncompress: " << bare / 1000 << " us\n"
        << "frame+read: " << framed / 1000 << " us\n"
        << "framing ratio: " << QString::number(double(framed) / double(bare), 'f', 3)
        << " (overhead " << QString::number((double(framed) / double(bare) - 1.0) * 100.0, 'f', 2) << " %)\n";
    return 0;
}
