// Renders an SVG picture to a PNG or JPEG file (by the target's suffix) of the
// size the picture declares. JPEG pictures, which have no transparency, are
// drawn on white.
// Usage: DolvanImageRenderer <source.svg> <target.png|target.jpg>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: DolvanImageRenderer <source.svg> <target.png|target.jpg>\n";
        return 2;
    }
    const QString source = QFile::decodeName(argv[1]);
    const QString target = QFile::decodeName(argv[2]);

    QSvgRenderer renderer(source);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        err << "cannot read a sized SVG picture from " << source << '\n';
        return 1;
    }
    const bool jpeg = QFileInfo(target).suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0;
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(jpeg ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(target, jpeg ? "JPG" : "PNG", jpeg ? 92 : -1)) {
        err << "cannot write " << target << '\n';
        return 1;
    }
    return 0;
}
