/*
 * Turns a request's JSON body, or its query string made into a JSON object, into the request
 * structs the web app answers. Fields holds the parsed object once it is known to be an object
 * whose every field is in the caller's list. Each reader writes one member of the request and
 * returns a refusal line or nothing, and firstOf keeps the first refusal in argument order. Query
 * strings go through queryObject first, which turns the named flags and numbers into JSON booleans
 * and numbers, so the same readers check both sources.
 */
#include "lab/web/requests.hpp"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "lab/cli/instant.hpp"
#include "lab/cli/values.hpp"
#include "lab/options/board_options.hpp"
#include "lab/options/search_options.hpp"
#include "lab/text/quote.hpp"

namespace codebreaker::lab {
namespace {

using Json = nlohmann::json;

// A value as the refusal shows it: a string as typed, anything else as its JSON.
std::string shown(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// A request's fields, each read at most once, in the console's words when refused.
class Fields {
 public:
  // The object of `body`, refused when it is no JSON object or has a field not in `known`.
  static Parsed<Fields> of(std::string_view body, std::initializer_list<std::string_view> known) {
    // Parsing without exceptions turns malformed text into a discarded value, so a bad body
    // becomes a refusal line instead of a throw.
    Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded()) return {std::nullopt, "the request is not JSON"};
    return of(std::move(json), known);
  }

  static Parsed<Fields> of(Json json, std::initializer_list<std::string_view> known) {
    if (!json.is_object()) return {std::nullopt, "the request is not a JSON object"};
    // The first field not in `known` ends the check; a field's value is not looked at here.
    for (const auto& [key, value] : json.items()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      // Lists the known names as, say, "board, repeats, seed, guesses or quit": nothing before the
      // first, " or " before the last, ", " before the others.
      std::string list;
      for (const std::string_view name : known) {
        list += (list.empty() ? "" : name == *(known.end() - 1) ? " or " : ", ");
        list += name;
      }
      return {std::nullopt, "unknown field " + quote(key) + "; the fields are " + list};
    }
    return {Fields(std::move(json)), {}};
  }

  // A field given as null counts as absent, so its reader leaves the request's default in place.
  // The pointer points into json_ and lives as long as this Fields.
  [[nodiscard]] const Json* find(std::string_view name) const {
    const auto found = json_.find(name);
    return found == json_.end() || found->is_null() ? nullptr : &*found;
  }

  // "board" and "repeats": the board, with repeats unless "repeats" is false.
  [[nodiscard]] std::optional<std::string> board(solver::Board& board) const {
    // With no "board", the request keeps its default board, and "repeats" still applies to it.
    if (const Json* name = find("board")) {
      if (!name->is_string()) return expected("board", boardAccepts, shown(*name));
      const auto parsed = parseBoard("board", name->get<std::string>());
      if (!parsed.value) return parsed.error;
      board = *parsed.value;
    }
    // "repeats" is read after the parsed board is assigned, so it overrides that board's own
    // repeats; the pair is then checked together.
    if (auto problem = flag("repeats", board.repeats)) return problem;
    if (const auto problem = repeatsProblem(board)) return "repeats: " + *problem;
    return std::nullopt;
  }

  [[nodiscard]] std::optional<std::string> flag(std::string_view name, bool& value) const {
    const Json* given = find(name);
    if (given == nullptr) return std::nullopt;
    if (!given->is_boolean()) return expected(name, "true or false", shown(*given));
    value = given->get<bool>();
    return std::nullopt;
  }

  [[nodiscard]] std::optional<std::string> seed(std::optional<unsigned>& seed) const {
    const Json* given = find("seed");
    if (given == nullptr) return std::nullopt;
    // Only a non-negative integer that fits `unsigned` is taken: -1, 2.5 or "7" are refused, and
    // so is 4294967296 where `unsigned` is 32 bits.
    if (!given->is_number_unsigned() ||
        given->get<std::uint64_t>() > std::numeric_limits<unsigned>::max()) {
      return expected("seed", seedAccepts, shown(*given));
    }
    seed = given->get<unsigned>();
    return std::nullopt;
  }

  [[nodiscard]] std::optional<std::string> text(std::string_view name,
                                                std::optional<std::string>& text) const {
    const Json* given = find(name);
    if (given == nullptr) return std::nullopt;
    if (!given->is_string()) return expected(name, "a string", given->dump());
    text = given->get<std::string>();
    return std::nullopt;
  }

  // A list of moves as a person types them, each a short string.
  [[nodiscard]] std::optional<std::string> moves(std::string_view name,
                                                 std::vector<std::string>& moves) const {
    const Json* given = find(name);
    if (given == nullptr) return std::nullopt;
    // At most mostMoves (100) strings, each at most longestMove (64) characters. The first bad
    // element is refused before any later one is read, and the moves are appended in the order
    // given.
    const std::string accepts = "a list of at most " + std::to_string(mostMoves) + " strings";
    if (!given->is_array() || given->size() > mostMoves) {
      return expected(name, accepts, shown(*given));
    }
    for (const Json& move : *given) {
      if (!move.is_string()) return expected(name, accepts, move.dump());
      const auto& typed = move.get_ref<const std::string&>();
      if (typed.size() > longestMove) {
        return std::string(name) + ": " + quote(typed) + " is longer than " +
               std::to_string(longestMove) + " characters";
      }
      moves.push_back(typed);
    }
    return std::nullopt;
  }

  // "strategy" as tree takes it, and "maxGuesses".
  [[nodiscard]] std::optional<std::string> treeStrategy(TreeRequest& request) const {
    // The strategy must be a known name other than random. "maxGuesses" must lie from 1 to
    // mostMaxGuesses; 0 is refused, and an absent one leaves the default 0, meaning no limit.
    std::optional<std::string> name;
    if (auto problem = text("strategy", name)) return problem;
    if (name) {
      const auto strategy = solver::strategyNamed(*name);
      if (!strategy || *strategy == solver::Strategy::random) {
        return expected("strategy", treeStrategyAccepts, *name);
      }
      request.strategy = *strategy;
    }
    const Json* most = find("maxGuesses");
    if (most == nullptr) return std::nullopt;
    if (!most->is_number_unsigned() || most->get<std::uint64_t>() < 1 ||
        most->get<std::uint64_t>() > static_cast<std::uint64_t>(mostMaxGuesses)) {
      return expected("maxGuesses", maxGuessesAccepts, shown(*most));
    }
    // The value is narrowed to int32 only after the range check above has passed.
    request.maxGuesses = most->get<std::int32_t>();
    return std::nullopt;
  }

 private:
  explicit Fields(Json json) : json_(std::move(json)) {}
  Json json_;
};

// The first problem among `problems`, each the refusal of one field or nothing.
std::optional<std::string> firstOf(std::initializer_list<std::optional<std::string>> problems) {
  // Every reader has already run when this list is built. The refusal kept is the first in list
  // order, whichever reader the compiler evaluated first.
  const auto first = std::find_if(problems.begin(), problems.end(),
                                  [](const auto& problem) { return problem.has_value(); });
  return first == problems.end() ? std::nullopt : *first;
}

// The request, unless a field was refused. Its fields are read before: the arguments of a call
// come in no set order.
template <typename Request>
Parsed<Request> refusedOr(std::optional<std::string> problem, Request request) {
  if (problem) return {std::nullopt, std::move(*problem)};
  return {std::move(request), {}};
}

// A query as a JSON object of its fields: strings, but for the flags and numbers named.
Parsed<Json> queryObject(const QueryFields& query, std::initializer_list<std::string_view> flags,
                         std::initializer_list<std::string_view> numbers) {
  // A flag becomes a boolean only when it is exactly "true" or "false", and a number becomes a
  // number only when it is all digits. Anything else stays a string, so the field's reader refuses
  // it, quoting the text as typed.
  Json object = Json::object();
  for (const auto& field : query) {
    const std::string& key = field.first;
    const std::string& value = field.second;
    // The multimap keeps a key given twice as two entries, so the second one is caught here.
    if (object.contains(key)) return {std::nullopt, "the field " + quote(key) + " is given twice"};
    const auto is = [&key](std::initializer_list<std::string_view> names) {
      return std::find(names.begin(), names.end(), key) != names.end();
    };
    if (is(flags) && (value == "true" || value == "false")) {
      object[key] = value == "true";
    } else if (is(numbers) && allDigits(value) && value.size() <= 10) {
      object[key] = std::stoull(value);
    } else {
      object[key] = value;
    }
  }
  return {std::move(object), {}};
}

}  // namespace

Parsed<PlayRequest> decodePlay(std::string_view body) {
  // "repeats" is a known field because board() reads it; refusals come in the order board, seed,
  // guesses, quit.
  const auto fields = Fields::of(body, {"board", "repeats", "seed", "guesses", "quit"});
  if (!fields.value) return {std::nullopt, fields.error};
  PlayRequest request;
  const Fields& f = *fields.value;
  auto problem = firstOf({f.board(request.board), f.seed(request.seed),
                          f.moves("guesses", request.guesses), f.flag("quit", request.quit)});
  return refusedOr(std::move(problem), std::move(request));
}

Parsed<SolveRequest> decodeSolve(std::string_view body) {
  const auto fields = Fields::of(body, {"board", "repeats", "strategy", "seed", "answers"});
  if (!fields.value) return {std::nullopt, fields.error};
  SolveRequest request;
  const Fields& f = *fields.value;
  auto problem = firstOf({f.board(request.board), f.text("strategy", request.strategy),
                          f.seed(request.seed), f.moves("answers", request.answers)});
  return refusedOr(std::move(problem), std::move(request));
}

Parsed<CompareRequest> decodeCompare(std::string_view body) {
  const auto fields = Fields::of(body, {"board", "repeats", "seed", "code"});
  if (!fields.value) return {std::nullopt, fields.error};
  CompareRequest request;
  const Fields& f = *fields.value;
  // request.seed is a plain unsigned, so the seed is read into an optional and an absent one
  // becomes 1.
  std::optional<unsigned> seed;
  auto problem = firstOf({f.board(request.board), f.seed(seed), f.text("code", request.code)});
  request.seed = seed.value_or(1);
  return refusedOr(std::move(problem), std::move(request));
}

namespace {

Parsed<TreeRequest> decodeTree(Parsed<Fields> fields) {
  if (!fields.value) return {std::nullopt, fields.error};
  TreeRequest request;
  const Fields& f = *fields.value;
  // A bad strategy or maxGuesses is reported before a bad board.
  auto problem = firstOf({f.treeStrategy(request), f.board(request.board)});
  return refusedOr(std::move(problem), request);
}

// The fields of a tree's request, from its body or from its query made an object.
template <typename Source>
Parsed<Fields> treeFields(Source source) {
  // Source is either the body text or the query's object, which picks the matching Fields::of.
  // Both sources get the same list of known fields.
  return Fields::of(std::move(source), {"strategy", "board", "repeats", "maxGuesses"});
}

}  // namespace

Parsed<TreeRequest> decodeTree(std::string_view body) { return decodeTree(treeFields(body)); }

Parsed<TreeRequest> decodeTree(const QueryFields& query) {
  // For example, "?repeats=false&maxGuesses=5" becomes {"repeats":false,"maxGuesses":5}.
  auto object = queryObject(query, {"repeats"}, {"maxGuesses"});
  if (!object.value) return {std::nullopt, object.error};
  return decodeTree(treeFields(std::move(*object.value)));
}

Parsed<ShowRequest> decodeShow(const QueryFields& query) {
  // Only "seed" is made a number here. "second" stays text for parseInstant, and "code" stays text
  // for the text reader.
  auto object = queryObject(query, {}, {"seed"});
  if (!object.value) return {std::nullopt, object.error};
  const auto fields = Fields::of(std::move(*object.value), {"second", "code", "seed"});
  if (!fields.value) return {std::nullopt, fields.error};
  const Fields& f = *fields.value;
  ShowRequest request;
  std::optional<std::string> second;
  if (auto problem =
          firstOf({f.text("second", second), f.text("code", request.code), f.seed(request.seed)})) {
    return {std::nullopt, std::move(*problem)};
  }
  // The two optionals are equal both when both are given and when neither is; `second` tells which
  // of the two cases applies.
  if (second.has_value() == request.code.has_value()) {
    return {std::nullopt, second ? "give second or code, not both" : "missing second or code"};
  }
  if (second) {
    if (request.seed) return {std::nullopt, "seed goes with code; a second is its own seed"};
    const auto instant = parseInstant("second", *second);
    if (!instant.value) return {std::nullopt, instant.error};
    request.second = *instant.value;
  }
  return {std::move(request), {}};
}

}  // namespace codebreaker::lab
