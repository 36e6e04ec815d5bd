#include "NKReplyReader.h"

#include <QIODevice>
#include <QXmlStreamReader>

#include <vector>

namespace {

// Readers of replies read to their end, cleared for the next: making a
// stream reader and throwing it away costs more than reading a short
// reply. A reply read while another is (an answer that comes during a
// wait) takes a reader of its own.
thread_local std::vector<std::unique_ptr<QXmlStreamReader>> keptReaders;
constexpr std::size_t KeptReadersLimit = 4;

// The UTF-8 bytes of a text, written as a reader asks for them (the stream
// reader asks for kilobytes at a time; a character is never cut). A
// surrogate without its pair becomes '?', as QString::toUtf8 writes it.
class Utf8TextDevice : public QIODevice
{
public:
    explicit Utf8TextDevice(const QString& text)
        : _text(text)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return QIODevice::bytesAvailable() + (_text.size() - _position);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // The longest character takes four bytes.
        constexpr qint64 LongestCharacter = 4;
        const ushort* units = _text.utf16();
        const int size = _text.size();
        uchar* out = reinterpret_cast<uchar*>(data);
        const uchar* const end = out + maxSize;
        while (_position < size && end - out >= LongestCharacter) {
            const ushort unit = units[_position++];
            if (unit < 0x80) {
                *out++ = uchar(unit);
            } else if (unit < 0x800) {
                *out++ = uchar(0xC0 | (unit >> 6));
                *out++ = uchar(0x80 | (unit & 0x3F));
            } else if (!QChar::isSurrogate(unit)) {
                *out++ = uchar(0xE0 | (unit >> 12));
                *out++ = uchar(0x80 | ((unit >> 6) & 0x3F));
                *out++ = uchar(0x80 | (unit & 0x3F));
            } else if (QChar::isHighSurrogate(unit) && _position < size
                       && QChar::isLowSurrogate(units[_position])) {
                const uint code = QChar::surrogateToUcs4(unit, units[_position++]);
                *out++ = uchar(0xF0 | (code >> 18));
                *out++ = uchar(0x80 | ((code >> 12) & 0x3F));
                *out++ = uchar(0x80 | ((code >> 6) & 0x3F));
                *out++ = uchar(0x80 | (code & 0x3F));
            } else {
                *out++ = '?';
            }
        }
        return out - reinterpret_cast<uchar*>(data);
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QString _text;
    int _position = 0;
};

// Whether the document's declaration names an encoding other than UTF-8,
// which a reader of bytes would switch to; whatever is unclear counts as
// another encoding.
bool declaresOtherEncoding(const QString& document)
{
    const int start = document.startsWith(QChar(QChar::ByteOrderMark)) ? 1 : 0;
    if (!document.midRef(start).startsWith(QLatin1String("<?xml")))
        return false;
    const int close = document.indexOf(QLatin1String("?>"), start);
    const QStringRef declaration = document.midRef(start, close < 0 ? -1 : close - start);
    const QLatin1String name("encoding");
    const int found = declaration.indexOf(name);
    if (found < 0)
        return false;
    // encoding="UTF-8", with either quote and spaces around the sign.
    const QStringRef assignment = declaration.mid(found + name.size()).trimmed();
    if (!assignment.startsWith(QLatin1Char('=')))
        return true;
    const QStringRef quoted = assignment.mid(1).trimmed();
    const QLatin1String utf8("UTF-8");
    const int closing = utf8.size() + 1;
    return quoted.size() <= closing || quoted.at(closing) != quoted.at(0)
        || (quoted.at(0) != QLatin1Char('"') && quoted.at(0) != QLatin1Char('\''))
        || quoted.mid(1, utf8.size()).compare(utf8, Qt::CaseInsensitive) != 0;
}

} // namespace

NKReplyReader::NKReplyReader(const QString& document)
{
    if (declaresOtherEncoding(document)) {
        _reader = std::make_unique<QXmlStreamReader>(document);
        return;
    }
    _device = std::make_unique<Utf8TextDevice>(document);
    if (keptReaders.empty()) {
        _reader = std::make_unique<QXmlStreamReader>(_device.get());
        return;
    }
    _reader = std::move(keptReaders.back());
    keptReaders.pop_back();
    _reader->setDevice(_device.get());
}

NKReplyReader::~NKReplyReader()
{
    // A reader of a text declared in another encoding has that text for
    // its data, not a device: it is not kept.
    if (!_device || keptReaders.size() >= KeptReadersLimit)
        return;
    _reader->clear();
    keptReaders.push_back(std::move(_reader));
}
