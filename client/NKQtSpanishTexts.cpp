/*
 * A translator that asks Qt's Spanish catalogue first and falls back on a fixed list for a few of
 * Qt's own contexts. install creates it, tries to load a catalogue and registers it whether or not
 * one was found, which works because isEmpty is overridden. Each lookup then goes through
 * translate, where an empty result means that this translator has no answer.
 */
#include "NKQtSpanishTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>

namespace {

// The texts of the standard buttons (QPlatformTheme) and of a text field's
// edit menu (QLineEdit, QWidgetTextControl), with their mnemonics.
const QHash<QString, QString>& ownTexts()
{
    // Keys must equal Qt's source texts to the character, mnemonic included: "&Yes" is found,
    // "Yes" is not. The context is not part of the key, so a text has the same translation in all
    // the contexts that isOwnContext accepts.
    static const QHash<QString, QString> texts{
        {QStringLiteral("OK"), QStringLiteral("Aceptar")},
        {QStringLiteral("Cancel"), QStringLiteral("Cancelar")},
        {QStringLiteral("&Yes"), QStringLiteral("&Sí")},
        {QStringLiteral("Yes to &All"), QStringLiteral("Sí a &todo")},
        {QStringLiteral("&No"), QStringLiteral("&No")},
        {QStringLiteral("N&o to All"), QStringLiteral("N&o a todo")},
        {QStringLiteral("Save"), QStringLiteral("Guardar")},
        {QStringLiteral("Save All"), QStringLiteral("Guardar todo")},
        {QStringLiteral("Open"), QStringLiteral("Abrir")},
        {QStringLiteral("Close"), QStringLiteral("Cerrar")},
        {QStringLiteral("Discard"), QStringLiteral("Descartar")},
        {QStringLiteral("Don't Save"), QStringLiteral("No guardar")},
        {QStringLiteral("Close without Saving"), QStringLiteral("Cerrar sin guardar")},
        {QStringLiteral("Apply"), QStringLiteral("Aplicar")},
        {QStringLiteral("Reset"), QStringLiteral("Restablecer")},
        {QStringLiteral("Restore Defaults"), QStringLiteral("Valores predeterminados")},
        {QStringLiteral("Help"), QStringLiteral("Ayuda")},
        {QStringLiteral("Abort"), QStringLiteral("Interrumpir")},
        {QStringLiteral("Retry"), QStringLiteral("Reintentar")},
        {QStringLiteral("Ignore"), QStringLiteral("Ignorar")},
        {QStringLiteral("Show Details..."), QStringLiteral("Mostrar detalles...")},
        {QStringLiteral("Hide Details..."), QStringLiteral("Ocultar detalles...")},
        {QStringLiteral("&Undo"), QStringLiteral("&Deshacer")},
        {QStringLiteral("&Redo"), QStringLiteral("&Rehacer")},
        {QStringLiteral("Cu&t"), QStringLiteral("Cor&tar")},
        {QStringLiteral("&Copy"), QStringLiteral("&Copiar")},
        {QStringLiteral("&Paste"), QStringLiteral("&Pegar")},
        {QStringLiteral("Delete"), QStringLiteral("Eliminar")},
        {QStringLiteral("Select All"), QStringLiteral("Seleccionar todo")},
    };
    return texts;
}

bool isOwnContext(const char* context)
{
    const QLatin1String name(context);
    return name == QLatin1String("QPlatformTheme") || name == QLatin1String("QMessageBox")
        || name == QLatin1String("QDialogButtonBox") || name == QLatin1String("QLineEdit")
        || name == QLatin1String("QWidgetTextControl");
}

} // namespace

NKQtSpanishTexts::NKQtSpanishTexts(QObject* parent)
    : QTranslator(parent)
{
}

void NKQtSpanishTexts::install(QCoreApplication* application)
{
    // The application becomes the parent and deletes the translator at its own end.
    auto* texts = new NKQtSpanishTexts(application);
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    // The second catalogue name is tried only if the first does not load. Failure of both is no
    // error, as the fixed list still answers.
    if (!texts->load(QStringLiteral("qtbase_es"), folder))
        texts->load(QStringLiteral("qt_es"), folder);
    application->installTranslator(texts);
}

// Without a loaded catalogue the base class would report itself empty, although the fixed list has
// texts to give; Qt checks this when a translator is installed.
bool NKQtSpanishTexts::isEmpty() const
{
    return false;
}

QString NKQtSpanishTexts::translate(const char* context, const char* sourceText, const char* disambiguation,
                                    int n) const
{
    const QString catalogue = QTranslator::translate(context, sourceText, disambiguation, n);
    // The null checks must come before isOwnContext, which reads the context. Texts of other
    // contexts are left alone: without a catalogue, "Cancel" in QPlatformTheme gives "Cancelar",
    // but in a context of the program itself it gives an empty result.
    if (!catalogue.isEmpty() || !context || !sourceText || !isOwnContext(context))
        return catalogue;
    // A text not in the list gives a null string, so Qt goes on to the other translators and
    // finally to the source text.
    return ownTexts().value(QString::fromUtf8(sourceText));
}
