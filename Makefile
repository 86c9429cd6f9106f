# One entry for players and maintainers: make play, make test.
BUILD       ?= build
BUILD_ASAN  ?= build-asan
BUILD_BENCH ?= build-bench
BUILD_FUZZ  ?= build-fuzz
# Seconds each fuzz target runs in `make fuzz`; `make test` gives each a few.
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=
# npm packages of the art generator, shared by every build folder.
DEPS_DIR    ?= $(abspath $(BUILD))/deps
override CMAKE_FLAGS += -DGLOAMHALL_DEPS_DIR=$(DEPS_DIR)

.PHONY: all deps build play test test-fast sanitize soak fuzz fuzz-build bench clean format

all: build

deps:
	@tools/deps.sh $(DEPS_DIR)

build:
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The game alone: no test binary is built first.
play: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target gloamhall
	@$(BUILD)/gloamhall

# Every test, then the same tests again under the sanitizers. Mesa's shader cache on disk is off
# for tests: the user's cache, shared by every checkout, must not change how a test runs (its
# writer thread, still ending at exit, also trips the leak check).
TEST_ENV = MESA_SHADER_CACHE_DISABLE=true

test: deps build
	@cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=3

# The leak check leaves the GL driver's dynamic TLS alone: the driver is unloaded before it runs,
# and walking its stale blocks can crash the checker itself after every test has passed.
SANITIZE_ENV = $(TEST_ENV) ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

sanitize:
	@cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLOAMHALL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	@cd $(BUILD_ASAN) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# The long runs. Ten simulated hours of the soak (the story autoplay and random play, exits and
# restarts on one kept record) in the sanitizer build; then the story, its record kept, killed at
# 100 random points and played on to its last mission.
SOAK_SEED    ?= 1
SOAK_MINUTES ?= 600

soak: deps
	@cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLOAMHALL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS) --target gloamhall_soak
	@$(SANITIZE_ENV) $(BUILD_ASAN)/gloamhall_soak --seed $(SOAK_SEED) --minutes $(SOAK_MINUTES)
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target gloamhall
	@python3 tests/story/story_kill.py $(BUILD)/gloamhall 100 54 $(SOAK_SEED)

# Every reader of outside data under libFuzzer, ASan and UBSan (clang): each target runs for
# FUZZ_SECONDS over its corpus and the shipped files; an input that fails is kept in the build's
# fuzz folder to be added to tests/fuzz/corpus once mended.
fuzz-build:
	@cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DGLOAMHALL_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets

fuzz: deps fuzz-build
	@tools/fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

bench: deps
	@cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOAMHALL_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS) --target platform_bench render_bench match3_bench artgen gloamhall
	@$(BUILD_BENCH)/platform_bench
	@$(BUILD_BENCH)/render_bench
	@$(BUILD_BENCH)/match3_bench
	@bench/rooms.sh $(BUILD_BENCH)/gloamhall 10
	@bench/still.sh $(BUILD_BENCH)/gloamhall 20
	@bench/story.sh $(BUILD_BENCH)/gloamhall 1
	@bench/session.sh $(BUILD_BENCH)/gloamhall
	@echo "Generating the whole art library once more, on one core:"
	@$(BUILD_BENCH)/artgen --manifest assets/library/manifest.json --emoji-table tools/artlib/emoji_table.tsv \
	  --twemoji $(DEPS_DIR)/twemoji-svg --out $(BUILD_BENCH)/assets-bench --jobs 1
	@du -sh --apparent-size $(BUILD_BENCH)/assets-bench | sed 's/\t.*/ on disk (apparent size)/'
	@du -sh $(BUILD_BENCH)/assets-bench | sed 's/\t.*/ on disk (blocks)/'

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_BENCH) $(BUILD_FUZZ)
