#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The app's symbol identifiers ("bell.badge.fill", "xmark", ...) mapped to glyphs of one
// icon font, Material Icons (Debian's fonts-material-design-icons-iconfont), found by family
// name. An identifier the table lacks draws a neutral placeholder glyph, quietly: product
// records may name symbols the table has never heard of.
class SymbolTable {
public:
    // The family the glyphs belong to.
    static QString fontFamily() { return QStringLiteral("Material Icons"); }
    // Whether that family is installed; without it every symbol draws the placeholder shape.
    static bool isFontInstalled();

    // The code point of `identifier`, or nothing when the table lacks it.
    static std::optional<char32_t> codepoint(const QString& identifier);
    // The glyph to draw: the identifier's, or the placeholder's.
    static QString glyph(const QString& identifier);
    static char32_t placeholderCodepoint();
    // Every identifier the table maps, sorted.
    static QStringList identifiers();

    // An icon font at a point size and weight, sized so that a symbol stands as tall as
    // text of the same point size (the icon font's glyphs sit inside a larger em square).
    static QFont font(qreal pointSize, int weight = QFont::Normal);
    // The em square of that font, in points: the size an icon lays out at.
    static qreal emSize(qreal pointSize);
};

// QML face: `Symbols.glyph("xmark")`. Screens draw icons with SymbolIcon rather than this.
class Symbols : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(bool fontInstalled READ fontInstalled CONSTANT)

public:
    using QObject::QObject;
    QString family() const { return SymbolTable::fontFamily(); }
    bool fontInstalled() const { return SymbolTable::isFontInstalled(); }

    Q_INVOKABLE QString glyph(const QString& identifier) const { return SymbolTable::glyph(identifier); }
    Q_INVOKABLE bool has(const QString& identifier) const { return SymbolTable::codepoint(identifier).has_value(); }
    Q_INVOKABLE QFont font(qreal pointSize, int weight = QFont::Normal) const
    {
        return SymbolTable::font(pointSize, weight);
    }
    Q_INVOKABLE qreal emSize(qreal pointSize) const { return SymbolTable::emSize(pointSize); }
};
