// translation/text_rest.h — inside the translation only: the part of a text not used up
// yet, taken from its front a word or a character at a time.
//
// What is taken is only counted: the characters left stay where they are, so that taking
// a word costs nothing for the rest of the line. What was taken is dropped when more text
// is appended, once a line.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/text_rest.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace translation {

class TextRest {
 public:
  TextRest() = default;
  TextRest(std::string text) : text_(std::move(text)) {}
  TextRest& operator=(std::string text) {
    text_ = std::move(text);
    at_ = 0;
    return *this;
  }

  std::string_view view() const { return std::string_view(text_).substr(at_); }
  std::string str() const { return std::string(view()); }
  size_t size() const { return text_.size() - at_; }
  bool empty() const { return at_ == text_.size(); }
  char operator[](size_t i) const { return text_[at_ + i]; }
  char back() const { return text_.back(); }
  bool operator==(std::string_view other) const { return view() == other; }

  // Takes `n` characters (at most all there are) from the front.
  void Take(size_t n) { at_ += std::min(n, size()); }
  // Drops the last `n` characters (at most all there are).
  void DropBack(size_t n) { text_.resize(text_.size() - std::min(n, size())); }
  void clear() {
    text_.clear();
    at_ = 0;
  }
  void Append(std::string_view more) {
    text_.erase(0, at_);
    at_ = 0;
    text_ += more;
  }

 private:
  std::string text_;
  size_t at_ = 0;
};

}  // namespace translation
