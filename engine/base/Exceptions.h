#pragma once
// Failures that the engine raises, named after the runtime's own exception kinds.
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An engine operation on an object that has been destroyed.
class MissingReferenceException : public Exception {
 public:
  using Exception::Exception;
};

// Access through an empty reference.
class NullReferenceException : public Exception {
 public:
  using Exception::Exception;
};

// A value read as a type it does not hold.
class InvalidCastException : public Exception {
 public:
  using Exception::Exception;
};

class ArgumentException : public Exception {
 public:
  using Exception::Exception;
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;
};

// A text that does not parse as the number or value asked for.
class FormatException : public Exception {
 public:
  using Exception::Exception;
};

// A parsed number outside the range of its type.
class OverflowException : public Exception {
 public:
  using Exception::Exception;
};

class InvalidOperationException : public Exception {
 public:
  using Exception::Exception;
};

class IOException : public Exception {
 public:
  using Exception::Exception;
};

// An operation that exists but is not implemented.
class NotImplementedException : public Exception {
 public:
  NotImplementedException() : Exception("The method or operation is not implemented.") {}
  using Exception::Exception;
};

}  // namespace engine
