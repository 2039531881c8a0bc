#pragma once
// A lookup of design data that must exist failed, or a book folder is inconsistent.
#include <stdexcept>

namespace core {

class BookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace core
