#pragma once

#include "CartStateObserver.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The three sheets the root view presents, each bound to one field of the shared state:
// presented while the field is set, and dismissing always sets the field back. Escape
// dismisses the topmost sheet, or else closes the drawer.
class SheetRouter : public CartStateObserver {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isProductDetailPresented READ isProductDetailPresented NOTIFY changed)
    Q_PROPERTY(bool isWaitlistPresented READ isWaitlistPresented NOTIFY changed)
    Q_PROPERTY(bool isCheckoutSuccessPresented READ isCheckoutSuccessPresented NOTIFY changed)
    Q_PROPERTY(bool anyPresented READ anyPresented NOTIFY changed)
    Q_PROPERTY(Sheet topSheet READ topSheet NOTIFY changed)

public:
    // In drawing order: a later sheet lies above an earlier one.
    enum Sheet { NoSheet = -1, ProductDetail, Waitlist, CheckoutSuccess };
    Q_ENUM(Sheet)

    explicit SheetRouter(QObject* parent = nullptr);


    Q_INVOKABLE bool isPresented(Sheet sheet) const;
    bool isProductDetailPresented() const { return isPresented(ProductDetail); }
    bool isWaitlistPresented() const { return isPresented(Waitlist); }
    bool isCheckoutSuccessPresented() const { return isPresented(CheckoutSuccess); }
    bool anyPresented() const { return topSheet() != NoSheet; }
    Sheet topSheet() const;

    Q_INVOKABLE void dismiss(Sheet sheet);
    // Returns whether Escape had something to close.
    Q_INVOKABLE bool escape();
};
