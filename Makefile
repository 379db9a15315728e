# make run [ARGS="export 2412 --format stl"]   installs what is missing, builds and starts the program
# make test                                   installs what is missing, builds and runs every test
# make lint                                   clang-tidy (the repo's .clang-tidy) over src/; a report, not a gate
BUILD ?= build
ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench lint clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/foilwright $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	bash bench/run-all.sh $(BUILD)

lint: configure
	run-clang-tidy -quiet -p $(BUILD) -j $(JOBS) '^$(CURDIR)/src/'

clean:
	rm -rf $(BUILD)
