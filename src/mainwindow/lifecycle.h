#pragma once
// The main window's start: the built-in document, the caption and the
// running-instance test.
#include <QString>

namespace kv {

// The built-in new HTML document (18 lines joined by CRLF).
QString DefaultHtmlDocument();

// The main window's caption: the program title, then the text in brackets
// ("新規", "新規(CSS)", a site-relative path ...).
QString MainCaption(const QString &inBrackets);

} // namespace kv

#include <memory>

namespace kv {

namespace platform {
class SingleInstance;
}

// The running-instance test made before the main window loads. When another
// instance runs, shows "すでに起動しています." and gives null: the program
// then ends. Keep the result alive for the program's lifetime.
std::unique_ptr<platform::SingleInstance> CheckPreviousInstance();

} // namespace kv
