// libFuzzer target: decodes arbitrary request bodies and query strings as the web app does, and
// checks what the decoders give: a request on a playable board with a bounded list of short
// moves, or one short line that says why not; a refused request must get exactly that line from
// the API, as a 400. On boards of at most 1,296 codes, and on the engine's, it then asks the API
// itself for the play and solve replies and checks them against the request, scoring every
// move again here; a solve by a look-ahead rule, or by the random one with a seed, is asked
// twice, of the shared API (whose strategies' tools have served earlier inputs) and of a fresh
// one, and must read the same. The show query's page is asked for too: a game of the engine.
//
// Input layout:
//   byte 0     the decoder, byte % 6: the body of /api/play, /api/solve, /api/compare or
//              /api/tree, or the query of /tree.html or /show.html
//   the rest   the body; for a query, fields split on '&', each a name and a value split at the
//              first '=' (no '=': an empty value), as the HTTP library hands them over once it
//              has undone their %-escapes, so that any byte may stand in them

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/options/search_options.hpp"
#include "lab/web/api.hpp"
#include "lab/web/requests.hpp"

namespace {

using codebreaker::lab::LabApi;
using codebreaker::lab::QueryFields;
using codebreaker::lab::Reply;
using codebreaker::solver::Board;
using Json = nlohmann::json;

// The boards whose games the API plays here, a step of which takes moments under the
// sanitizers: those of at most 1,296 codes, and the engine's.
bool played(const Board& board) {
  return board.codeCount() <= codebreaker::lab::quickOptimalCodes ||
         board == codebreaker::solver::engineBoard;
}

[[noreturn]] void fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "request_fuzzer: %s\n  %.*s\n", what,
               static_cast<int>(std::min<std::size_t>(detail.size(), 600)), detail.data());
  std::abort();
}

// A refusal is one line a terminal cannot obey: not empty, no control byte.
void checkRefusal(const std::string& error) {
  if (error.empty()) fail("an empty refusal", error);
  for (const char c : error) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) fail("a control byte in a refusal", error);
  }
}

void checkBoard(const Board& board) {
  if (!board.playable()) {
    fail("a request on a board that cannot be played",
         std::to_string(board.pegs) + "x" + std::to_string(board.colours) +
             (board.repeats ? "" : " without repeats"));
  }
}

void checkMoves(const std::vector<std::string>& moves) {
  if (moves.size() > codebreaker::lab::mostMoves) {
    fail("too many moves", std::to_string(moves.size()));
  }
  for (const std::string& move : moves) {
    if (move.size() > codebreaker::lab::longestMove) fail("a move too long", move);
  }
}

// A decoded request or its refusal, never both and never neither.
template <typename Request>
void checkParsed(const codebreaker::lab::Parsed<Request>& parsed) {
  if (parsed.value) {
    if (!parsed.error.empty()) fail("a request with an error beside it", parsed.error);
  } else {
    checkRefusal(parsed.error);
  }
}

QueryFields queryOf(std::string_view text) {
  QueryFields query;
  while (true) {
    const std::size_t end = text.find('&');
    const std::string_view field = text.substr(0, end);
    const std::size_t equals = field.find('=');
    query.emplace(
        std::string(field.substr(0, equals)),
        equals == std::string_view::npos ? std::string() : std::string(field.substr(equals + 1)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return query;
}

// The field `name` of a reply's object, which must be there.
const Json& at(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end()) fail("a reply without a field it must have", name);
  return *found;
}

// A reply's JSON object.
Json bodyOf(const Reply& reply) {
  Json body = Json::parse(reply.body, nullptr, false);
  if (!body.is_object()) fail("a reply that is no JSON object", reply.body);
  return body;
}

// A refusal's reply is 400 with {"error": one line}; `expected` when the decoder gave it.
void checkRefused(const Reply& reply, const std::string* expected = nullptr) {
  if (reply.status != 400) fail("a refusal that is not 400", reply.body);
  const Json body = bodyOf(reply);
  if (body.size() != 1 || !body.contains("error") || !at(body, "error").is_string()) {
    fail("a refusal without its one error", reply.body);
  }
  const auto& error = at(body, "error").get_ref<const std::string&>();
  checkRefusal(error);
  if (expected != nullptr && error != *expected) fail("the API refused otherwise", reply.body);
}

// Every code of `board`, as colours from 1, in the board's order; written here from the rules.
std::vector<std::vector<int>> everyCode(const Board& board) {
  std::vector<std::vector<int>> codes;
  std::vector<int> code(static_cast<std::size_t>(board.pegs), 1);
  while (true) {
    bool twice = false;
    for (std::size_t i = 0; i < code.size() && !board.repeats; ++i) {
      twice = twice || std::count(code.begin(), code.end(), code[i]) > 1;
    }
    if (!twice) codes.push_back(code);
    std::size_t peg = code.size();
    while (peg > 0 && code[peg - 1] == board.colours) code[--peg] = 1;
    if (peg == 0) return codes;
    ++code[peg - 1];
  }
}

struct Hits {
  int exact = 0;
  int colourOnly = 0;
  bool operator==(const Hits&) const = default;
};

Hits score(const std::vector<int>& guess, const std::vector<int>& code) {
  Hits hits;
  int shared = 0;
  for (int colour = 1; colour <= 10; ++colour) {
    shared += static_cast<int>(std::min(std::count(guess.begin(), guess.end(), colour),
                                        std::count(code.begin(), code.end(), colour)));
  }
  for (std::size_t i = 0; i < guess.size(); ++i) hits.exact += guess[i] == code[i] ? 1 : 0;
  hits.colourOnly = shared - hits.exact;
  return hits;
}

// The colours of a code as the API writes it ("1230": 0 is the tenth colour).
std::vector<int> coloursOf(const Json& text, const Board& board) {
  if (!text.is_string()) fail("a code that is no string", text.dump());
  std::vector<int> colours;
  for (const char digit : text.get_ref<const std::string&>()) {
    if (digit < '0' || digit > '9') fail("a code with a character that is no colour", text.dump());
    colours.push_back(digit == '0' ? 10 : digit - '0');
  }
  if (colours.size() != static_cast<std::size_t>(board.pegs) ||
      std::any_of(colours.begin(), colours.end(), [&](int c) { return c > board.colours; })) {
    fail("a code that is not of the board", text.dump());
  }
  return colours;
}

// The moves of a reply, each scored, and the codes that fit every answer after each one.
struct Move {
  std::vector<int> guess;
  Hits hits;
  std::size_t fitting = 0;
};

std::vector<Move> movesOf(const Json& reply, const Board& board) {
  if (!at(reply, "moves").is_array()) fail("moves that are no list", reply.dump());
  std::vector<std::vector<int>> fitting = everyCode(board);
  if (at(reply, "codes") != fitting.size()) {
    fail("a count of codes that is not the board's", reply.dump());
  }
  std::vector<Move> moves;
  for (const Json& move : at(reply, "moves")) {
    Move scored{coloursOf(at(move, "guess"), board),
                {at(move, "exact").get<int>(), at(move, "colourOnly").get<int>()},
                at(move, "fitting").get<std::size_t>()};
    if (scored.hits.exact < 0 || scored.hits.colourOnly < 0 ||
        scored.hits.exact + scored.hits.colourOnly > board.pegs) {
      fail("a move with an answer no guess gets", move.dump());
    }
    std::erase_if(fitting, [&](const std::vector<int>& code) {
      return score(scored.guess, code) != scored.hits;
    });
    if (scored.fitting != fitting.size()) fail("a move's count of fitting codes", reply.dump());
    moves.push_back(std::move(scored));
  }
  return moves;
}

// A person's game: the moves of the guesses, each scored against the code once it is shown.
void checkPlay(LabApi& api, std::string_view body, const codebreaker::lab::PlayRequest& request) {
  const Reply reply = api.play(body);
  if (reply.status != 200) {
    checkRefused(reply);
    return;
  }
  const Json json = bodyOf(reply);
  const std::vector<Move> moves = movesOf(json, request.board);
  if (moves.size() != request.guesses.size()) fail("a move per guess", reply.body);
  const std::string state = at(json, "state").get<std::string>();
  const bool found = !moves.empty() && moves.back().hits.exact == request.board.pegs;
  if (state != (found ? "found" : request.quit ? "given up" : "playing")) {
    fail("a state that is not the game's", reply.body);
  }
  if (request.seed && at(json, "seed") != *request.seed) fail("another seed", reply.body);
  const std::size_t fitting =
      moves.empty() ? everyCode(request.board).size() : moves.back().fitting;
  if (at(json, "fitting") != fitting || fitting == 0) fail("the reply's fitting codes", reply.body);
  for (std::size_t k = 0; k < moves.size(); ++k) {
    // couldNotBe: an earlier answer this guess does not fit, or null when it fits them all.
    const Json& couldNotBe = at(at(json, "moves").at(k), "couldNotBe");
    std::optional<std::size_t> ruledOut;
    for (std::size_t j = 0; j < k && !ruledOut; ++j) {
      if (score(moves[j].guess, moves[k].guess) != moves[j].hits) ruledOut = j + 1;
    }
    if (couldNotBe.is_null() != !ruledOut ||
        (ruledOut && score(moves[couldNotBe.get<std::size_t>() - 1].guess, moves[k].guess) ==
                         moves[couldNotBe.get<std::size_t>() - 1].hits)) {
      fail("couldNotBe names no answer that rules the guess out", reply.body);
    }
  }
  if (at(json, "code").is_null() != (state == "playing")) {
    fail("the code shown while playing, or not shown after", reply.body);
  }
  if (state == "playing") return;
  const std::vector<int> code = coloursOf(at(json, "code"), request.board);
  for (const Move& move : moves) {
    if (score(move.guess, code) != move.hits) {
      fail("a guess scored wrong against the code", reply.body);
    }
  }
}

// A strategy's game: the answers given, and what the strategy says next.
Reply checkSolve(LabApi& api, std::string_view body,
                 const codebreaker::lab::SolveRequest& request) {
  Reply reply = api.solve(body);
  if (reply.status != 200) {
    checkRefused(reply);
    return reply;
  }
  const Json json = bodyOf(reply);
  const std::vector<Move> moves = movesOf(json, request.board);
  if (moves.size() != request.answers.size()) fail("a move per answer", reply.body);
  const std::string state = at(json, "state").get<std::string>();
  const std::size_t fitting = at(json, "fitting").get<std::size_t>();
  const std::size_t fitted = moves.empty() ? everyCode(request.board).size() : moves.back().fitting;
  if (fitting != fitted) fail("the reply's fitting codes", reply.body);
  const bool solved = !moves.empty() && moves.back().hits.exact == request.board.pegs;
  if ((state == "solved") != solved) fail("solved, or not, against the last answer", reply.body);
  // No code fits in a contradiction, and after a last answer of all pegs exact that earlier
  // answers rule out: the console's solve ends there too, noting the answers that do not fit.
  if ((state == "contradiction" || (solved && fitting == 0)) != (fitting == 0)) {
    fail("codes that fit, or none, against the state", reply.body);
  }
  if (state == "contradiction" && at(json, "suspects").empty()) {
    fail("a contradiction, no suspect", reply.body);
  }
  if (state == "asking" && at(json, "guessNumber") != moves.size() + 1) {
    fail("the guess number", reply.body);
  }
  if (state != "asking" && state != "solved" && state != "contradiction" && state != "stuck") {
    fail("an odd state", reply.body);
  }
  (void)coloursOf(at(json, "guess"), request.board);
  return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The API of every input: its strategies' tools and optimal trees serve the inputs after.
  static LabApi api(codebreaker::lab::ApiSettings{});
  switch (data[0] % 6) {
    case 0: {
      const auto request = codebreaker::lab::decodePlay(body);
      checkParsed(request);
      if (!request.value) {
        checkRefused(api.play(body), &request.error);
        break;
      }
      checkBoard(request.value->board);
      checkMoves(request.value->guesses);
      if (played(request.value->board)) checkPlay(api, body, *request.value);
      break;
    }
    case 1: {
      const auto request = codebreaker::lab::decodeSolve(body);
      checkParsed(request);
      if (!request.value) {
        checkRefused(api.solve(body), &request.error);
        break;
      }
      checkBoard(request.value->board);
      checkMoves(request.value->answers);
      if (!played(request.value->board)) break;
      const Reply reply = checkSolve(api, body, *request.value);
      // A strategy's tools are reused between requests: the game must not show it.
      const bool engineBoard = request.value->board == codebreaker::solver::engineBoard;
      const std::string name = request.value->strategy.value_or(engineBoard ? "engine" : "entropy");
      const bool random = name == "random" && request.value->seed;
      if (name == "worst" || name == "size" || name == "parts" || name == "entropy" || random) {
        LabApi fresh{codebreaker::lab::ApiSettings{}};
        const Reply again = fresh.solve(body);
        if (again.status != reply.status || again.body != reply.body) {
          fail("a solve on tools that served before reads otherwise than on new ones",
               reply.body + "\n  " + again.body);
        }
      }
      break;
    }
    case 2: {
      const auto request = codebreaker::lab::decodeCompare(body);
      checkParsed(request);
      if (!request.value) {
        checkRefused(api.compare(body), &request.error);
        break;
      }
      checkBoard(request.value->board);
      break;
    }
    case 3: {
      const auto request = codebreaker::lab::decodeTree(body);
      checkParsed(request);
      if (!request.value) {
        checkRefused(api.tree(body), &request.error);
        break;
      }
      checkBoard(request.value->board);
      if (request.value->maxGuesses < 0 ||
          request.value->maxGuesses > codebreaker::lab::mostMaxGuesses ||
          request.value->strategy == codebreaker::solver::Strategy::random) {
        fail("a tree that cannot be asked for", std::string(body));
      }
      break;
    }
    case 4: {
      const QueryFields query = queryOf(body);
      const auto request = codebreaker::lab::decodeTree(query);
      checkParsed(request);
      if (!request.value) {
        checkRefused(api.treePage(query), &request.error);
        break;
      }
      checkBoard(request.value->board);
      break;
    }
    default: {
      const QueryFields query = queryOf(body);
      const auto request = codebreaker::lab::decodeShow(query);
      checkParsed(request);
      if (request.value && request.value->second.has_value() == request.value->code.has_value()) {
        fail("a game of a second and of a code at once, or of neither", std::string(body));
      }
      // A game of the engine takes moments: its page, or the refusal of its code.
      const Reply reply = api.showPage(query);
      if (reply.status == 200) {
        if (!request.value || reply.type.rfind("text/html", 0) != 0) {
          fail("an odd page", reply.type);
        }
      } else {
        checkRefused(reply, request.value ? nullptr : &request.error);
      }
      break;
    }
  }
  return 0;
}
