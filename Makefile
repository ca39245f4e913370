# Two commands for a newcomer: `make run` and `make test`. Each installs what is missing first.
BUILD_TEST    := build/test
BUILD_RELEASE := build/release
BUILD_BENCH   := build/bench
BUILD_FUZZ    := build/fuzz
FILE ?=
JOBS ?= $(shell nproc)

.PHONY: deps run test bench fuzz clean

deps:
	@scripts/install-deps

run: deps
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	scripts/run-program $(BUILD_RELEASE) $(FILE)

test: deps
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF -DQUARNEL_BENCH=ON -DQUARNEL_UI=OFF
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	$(BUILD_BENCH)/bench/quarnel_bench

clean:
	rm -rf build
