// Every event handler enters here: no exception ever reaches Qt's event loop.
#pragma once

#include "platform/AppError.h"
#include "platform/MessageBox.h"
#include "platform/Notice.h"

#include <exception>
#include <utility>

template <class F>
void guard(F&& handler) noexcept {
    try {
        try {
            std::forward<F>(handler)();
        } catch (const NoticeError& e) {
            const Notice& n = e.notice();
            messageBox(n.text, n.caption, static_cast<int>(n.icon));
        } catch (const AppError& e) {
            showException(e.message());
        } catch (const std::exception& e) {
            showException(QString::fromUtf8(e.what()));
        } catch (...) {
            showException(QStringLiteral("Nieznany błąd"));
        }
    } catch (...) {
        // The error display itself failed; there is nothing left to show it with.
    }
}
