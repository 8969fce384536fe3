#pragma once
// Operating-system errors in the module's language: the C library and Qt give
// their texts in English ("Permission denied") whatever the user reads.
#include <QString>

class QFileDevice;

// The text of an errno value, translated; an error without a text of ours
// keeps the system's own text after its number.
QString SystemErrorText(int code);
// A file's error text with the system's English phrase replaced by ours.
QString FileErrorText(const QFileDevice& file);
