#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "CartState.h"
class QRandomGenerator;

// The drop-alert confirmation: a waitlist reference drawn when the confirmation is created
// (shown only: never stored or sent), the summary of the saved alerts, and RETURN TO SHOP.
class CheckoutConfirmation : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(CartState* cartState READ cartState WRITE setCartState NOTIFY cartStateChanged)
    Q_PROPERTY(QString waitlistRef READ waitlistRef CONSTANT)
    Q_PROPERTY(QString referenceLine READ referenceLine CONSTANT)
    Q_PROPERTY(QString itemsSaved READ itemsSaved NOTIFY summaryChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY summaryChanged)

public:
    explicit CheckoutConfirmation(QObject* parent = nullptr);
    // Draws from `source`; the app always uses the operating system's generator.
    CheckoutConfirmation(CartState* cartState, QRandomGenerator& source, QObject* parent = nullptr);

    // "KSTV-" and 100000 + `offset`, for an offset below 900000: always six digits.
    static QString formatReference(quint32 offset);
    static QString drawReference(QRandomGenerator& source);

    CartState* cartState() const { return m_cartState; }
    void setCartState(CartState* cartState);
    QString waitlistRef() const { return m_waitlistRef; }
    QString referenceLine() const;
    QString itemsSaved() const;
    QString notice() const;

    // Empties the saved alerts, then closes the confirmation.
    Q_INVOKABLE void returnToShop();

signals:
    void cartStateChanged();
    void summaryChanged();

private:
    QPointer<CartState> m_cartState;
    QString m_waitlistRef;
};
