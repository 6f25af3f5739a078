#include "engine/JsonParse.h"

namespace gloop {
namespace {

// Builds the document as the library's own reader does, but stops at the first level past the limit,
// before the tree holds anything deeper; the reader itself keeps its place on the heap, not the stack.
template <class BasicJson>
class BoundedReader : public nlohmann::detail::json_sax_dom_parser<BasicJson> {
  using Base = nlohmann::detail::json_sax_dom_parser<BasicJson>;

 public:
  BoundedReader(BasicJson& result, std::string& error) : Base(result, /*allow_exceptions=*/false), _error(error) {}

  bool start_object(std::size_t size) { return Enter() && Base::start_object(size); }
  bool start_array(std::size_t size) { return Enter() && Base::start_array(size); }
  bool end_object() { return --_depth, Base::end_object(); }
  bool end_array() { return --_depth, Base::end_array(); }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> "at line 1, column 5: ..."
    std::string what = ex.what();
    size_t at = what.find(" at line ");
    _error = at == std::string::npos ? what : what.substr(at + 1);
    return Base::parse_error(position, token, ex);
  }

 private:
  bool Enter() {
    if (++_depth <= kMaxJsonDepth) return true;
    _error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }

  std::string& _error;
  int _depth = 0;
};

template <class BasicJson>
BasicJson Parse(std::string_view text, std::string* error) {
  BasicJson result;
  std::string why;
  BoundedReader<BasicJson> reader(result, why);
  bool ok = BasicJson::sax_parse(text.begin(), text.end(), &reader, nlohmann::json::input_format_t::json, /*strict=*/true);
  if (ok && why.empty()) return result;
  if (error) *error = why.empty() ? "not valid JSON" : why;
  return BasicJson(BasicJson::value_t::discarded);
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string* error) { return Parse<nlohmann::json>(text, error); }

nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string* error) {
  return Parse<nlohmann::ordered_json>(text, error);
}

}  // namespace gloop
