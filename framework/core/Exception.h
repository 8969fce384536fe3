#pragma once
// Error types of the module. Every user-visible text is Portuguese.
#include <QString>
#include <QByteArray>
#include <exception>

// Base error: carries the text the user reads.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }
    // The user was told of this error already, in the box of the operation
    // that failed: it ends the operation without another message.
    void MarcaMostrada() noexcept { mostrada_ = true; }
    bool Mostrada() const noexcept { return mostrada_; }

private:
    QString message_;
    QByteArray utf8_;
    bool mostrada_ = false;
};

// Ends an operation without any message (the user was already told, or chose to stop).
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operação abortada")) {}
};

// Throws EAbort: the silent end of an operation.
[[noreturn]] inline void Abort() { throw EAbort(); }

// A value the user gave that its field does not take (no number, past its
// size or limits): the text names the field; shown as a refusal, as the
// screens' own refusals are, not on the error screen.
class ERecusa : public Exception {
public:
    using Exception::Exception;
};

// An error reported by the database server (or by the connection to it).
class EDatabaseError : public Exception {
public:
    EDatabaseError(QString message, QString technical = {}, QString sqlState = {}, QString constraint = {})
        : Exception(std::move(message)), technical_(std::move(technical)),
          sqlState_(std::move(sqlState)), constraint_(std::move(constraint)) {}
    // The server's full report (primary text, detail, hint, position, SQL state).
    const QString& Technical() const { return technical_; }
    const QString& SqlState() const { return sqlState_; }
    const QString& ConstraintName() const { return constraint_; }

private:
    QString technical_, sqlState_, constraint_;
};

// The connection to the server was lost: the message tells the user so and
// whether the work was saved; Technical() holds the client library's own text.
// The connection is made again at the next operation.
class EConexaoPerdida : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// A file could not be written or read.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// A field list index outside the query's columns.
class EListError : public Exception {
public:
    using Exception::Exception;
};
