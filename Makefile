# Two commands for a newcomer: `make run` and `make test`. Each installs what is missing first.
BUILD_TEST    := build/test
BUILD_RELEASE := build/release
BUILD_BENCH   := build/bench
BUILD_FUZZ    := build/fuzz
FILE ?=
JOBS ?= $(shell nproc)

.PHONY: deps run test bench fuzz fuzz-musicxml fuzz-chart clean

deps:
	@scripts/install-deps

run: deps
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	scripts/run-program $(BUILD_RELEASE) $(FILE)

test: deps
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON -DQUARNEL_WERROR=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_WERROR=ON -DQUARNEL_TESTS=OFF -DQUARNEL_BENCH=ON -DQUARNEL_UI=OFF
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	$(BUILD_BENCH)/bench/quarnel_bench

# Fuzzes the grid-file reader for FUZZ_SECONDS (clang + libFuzzer); crashes land in build/fuzz.
FUZZ_SECONDS ?= 120
fuzz: deps
	cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUARNEL_SANITIZE=ON -DQUARNEL_WERROR=ON -DQUARNEL_FUZZ=ON -DQUARNEL_TESTS=OFF -DQUARNEL_UI=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_grid_file
	mkdir -p $(BUILD_FUZZ)/corpus && cd $(BUILD_FUZZ) && ./fuzz/fuzz_grid_file -max_total_time=$(FUZZ_SECONDS) \
	  -max_len=65536 corpus $(CURDIR)/fuzz/corpus/grid_file

# The same for the MusicXML reader (plain and .mxl) and the chord-chart reader.
fuzz-musicxml fuzz-chart: deps
	cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUARNEL_SANITIZE=ON -DQUARNEL_WERROR=ON -DQUARNEL_FUZZ=ON -DQUARNEL_TESTS=OFF -DQUARNEL_UI=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_$(@:fuzz-%=%)
	mkdir -p $(BUILD_FUZZ)/corpus_$(@:fuzz-%=%) && cd $(BUILD_FUZZ) && ./fuzz/fuzz_$(@:fuzz-%=%) \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=65536 corpus_$(@:fuzz-%=%) $(CURDIR)/fuzz/corpus/$(@:fuzz-%=%)

clean:
	rm -rf build
