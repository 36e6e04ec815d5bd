#ifndef NKREPLYREADER_H
#define NKREPLYREADER_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

#include <memory>

class QIODevice;
class QXmlStreamReader;

// A stream reader over a reply held as text. QXmlStreamReader's own reading
// of a QString converts the whole text to UTF-8 and decodes all of it again
// before its first token: for a browse answer of thousands of records two
// copies of several megabytes, made and freed for every reply. This one is
// handed the text's UTF-8 a piece at a time as it reads, and reads it the
// same way: the encoding stays UTF-8 whatever the document's declaration
// says (a declaration naming another encoding is read as QXmlStreamReader
// reads a QString).
class DOLVAN_FRAMEWORK_EXPORT NKReplyReader
{
public:
    explicit NKReplyReader(const QString& document);
    ~NKReplyReader();
    NKReplyReader(const NKReplyReader&) = delete;
    NKReplyReader& operator=(const NKReplyReader&) = delete;

    QXmlStreamReader& xml() { return *_reader; }

private:
    std::unique_ptr<QIODevice> _device;
    std::unique_ptr<QXmlStreamReader> _reader;
};

#endif // NKREPLYREADER_H
