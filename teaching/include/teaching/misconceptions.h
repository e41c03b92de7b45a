#pragma once

#include <pseudocode/diagnostic.h>
#include <pseudocode/interpreter.h>
#include <pseudocode/outputlines.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pseudocode {
struct Program;
}  // namespace pseudocode

namespace teaching {

// A wrong belief about loops that explains a wrong prediction: its stable id
// and the belief in a student's words.
struct Misconception {
    std::string_view id;
    std::string_view belief;
};

// The catalogue, in the order matches are named.
std::span<const Misconception> misconceptions();

// The belief of that id; null for an id the catalogue does not have.
const Misconception* findMisconception(std::string_view id);

// A belief under which the program prints exactly the prediction.
struct Diagnosis {
    std::string_view id;
    // The statement the belief was applied to; none when it was applied to
    // every statement of its kind, or to the whole program.
    std::optional<pseudocode::SourcePos> at;
    // For the student: the belief in this program's words, the rule that
    // holds instead, and the case from this program's run.
    std::string message;
    std::size_t reading = 0;  // for Diagnoser::imaginedRun
    // When the prediction has the belief's values on other lines: how that
    // run lays them out ("on 3 lines: ...").
    std::string layout;
    // The belief in this program's words, as a clause: "`i>=4` left out the
    // value it compares with".
    std::string imagined;
    // What holds instead, with this program's case: "`<=` means ..., so here
    // ...".
    std::string instead;
};

// Every belief's run of one program, made once with the real run (they do
// not depend on the prediction) and then held against any prediction. Each
// has the real run's step limit and keeps a bounded output.
class Diagnoser {
public:
    Diagnoser();
    Diagnoser(std::shared_ptr<const pseudocode::Program> program, const pseudocode::RunResult& real,
              std::uint64_t maxSteps);
    Diagnoser(Diagnoser&&) noexcept;
    Diagnoser& operator=(Diagnoser&&) noexcept;
    ~Diagnoser();

    // The beliefs that give this prediction, in the catalogue's order: line
    // by line, or else in values; none when the prediction is right (in
    // values too) or the real run failed.
    std::vector<Diagnosis> diagnose(std::string_view prediction) const;

    // The beliefs whose run has exactly this row where the real run has
    // another, all rows before it alike: a desk check's row filled in as the
    // belief has it. `real` is the run the diagnoser was made with.
    std::vector<Diagnosis> diagnoseRow(const pseudocode::RunResult& real, std::size_t row,
                                       const std::vector<std::string>& cells) const;

    // The run the student imagined, with its trace (a run on fractions, for
    // the belief about `div`, keeps its fractions in the trace's table).
    pseudocode::RunResult imaginedRun(const Diagnosis& diagnosis) const;
    // The program that run is of: the real one, or the real one reshaped as
    // the belief has it.
    std::shared_ptr<const pseudocode::Program> imaginedProgram(const Diagnosis& diagnosis) const;

    // Every output a belief that counts gives, applied to one statement or
    // to all of its kind, once each, in the catalogue's order.
    std::vector<std::vector<std::string>> countingOutputs() const;

    // What the program prints under a belief applied to every statement of
    // its kind (or to the only one); none when the belief does not count.
    std::optional<std::vector<std::string>> outputEverywhere(std::string_view id) const;

private:
    struct Reading;
    template <class Matches, class Says>
    std::vector<Diagnosis> named(Matches matches, Says says) const;

    std::vector<Reading> readings_;
    pseudocode::OutputLines real_;
    bool judged_ = false;
    std::uint64_t maxSteps_ = pseudocode::kDefaultMaxSteps;
};

// The beliefs behind one prediction in one text, each thing said once: the
// message of one belief; for several, what the program would print under
// each, then what holds instead of each.
std::string diagnosesMessage(const std::vector<Diagnosis>& diagnoses);

// The first step at which two runs of a program part: a different place,
// kind, value or printed line, or one run going on where the other ended.
// None when they are the same.
std::optional<std::size_t> firstPartingStep(const pseudocode::RunResult& a,
                                            const pseudocode::RunResult& b);

}  // namespace teaching
