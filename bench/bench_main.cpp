// Runs the benchmarks and ends with one summary line per workload: name, figure, unit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The console report, keeping the first user counter of every run for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
  SummaryReporter() : ConsoleReporter(OO_None) {}  // plain text, so the summary lines stay clean
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.counters.empty() || r.run_type != Run::RT_Iteration) continue;
      const auto& c = *r.counters.begin();
      // The workload's name: its function and arguments, without the time-measure suffix.
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      if (!seen_.count(name)) order_.push_back(name);
      seen_[name] = {c.first, c.second.value};
    }
  }
  void PrintSummary() const {
    for (const std::string& name : order_) {
      const auto& [unit, value] = seen_.at(name);
      std::printf("%s %.*f %s\n", name.c_str(), value < 10 ? 2 : 0, value, unit.c_str());
    }
  }

private:
  std::vector<std::string> order_;
  std::map<std::string, std::pair<std::string, double>> seen_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::fflush(stdout);
  reporter.PrintSummary();
  return 0;
}
